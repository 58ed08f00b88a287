/*
 * Works out a widget's rectangle, alpha and touch order from its size, pivot, depth and colour.
 * Size and pivot give the local corners, the transform turns these into world corners, and
 * ScreenRect converts them to pixels. Alpha takes a separate path, up through the parent widgets
 * to the nearest panel, whose own final alpha is multiplied in. These results are computed on
 * every call and not cached, so a changed size, pivot or parent shows in the next query.
 */
#include "engine/ui/UIWidget.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"

namespace engine {

WIGDROP_COMPONENT(UIWidget);

Vector2 PivotFraction(UIPivot pivot) {
    switch (pivot) {
        case UIPivot::TopLeft: return {0.0f, 1.0f};
        case UIPivot::Top: return {0.5f, 1.0f};
        case UIPivot::TopRight: return {1.0f, 1.0f};
        case UIPivot::Left: return {0.0f, 0.5f};
        case UIPivot::Center: return {0.5f, 0.5f};
        case UIPivot::Right: return {1.0f, 0.5f};
        case UIPivot::BottomLeft: return {0.0f, 0.0f};
        case UIPivot::Bottom: return {0.5f, 0.0f};
        case UIPivot::BottomRight: return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

// Each number is the value of the UIPivot enumerator of that name, so reordering the enum means
// changing this table too.
const std::vector<std::pair<std::string, int>>& PivotNames() {
    static const std::vector<std::pair<std::string, int>> names = {
        {"TopLeft", 0}, {"Top", 1}, {"TopRight", 2}, {"Left", 3}, {"Center", 4},
        {"Right", 5}, {"BottomLeft", 6}, {"Bottom", 7}, {"BottomRight", 8}};
    return names;
}

void UIWidget::DeclareFields(FieldList<UIWidget>& f) { DeclareWidgetFields(f); }

void UIWidget::Awake() {
    // A negative _sceneAlpha means no alpha was given, so 0 still counts as a real, fully
    // transparent value.
    if (_sceneAlpha >= 0.0f) _color.a = Mathf::Clamp01(_sceneAlpha);
    _sceneAlpha = -1.0f;
    _width = std::max(0, _width);
    _height = std::max(0, _height);
    UISystem::Ensure();
}

void UIWidget::SetWidth(int width) { _width = std::max(0, width); }
void UIWidget::SetHeight(int height) { _height = std::max(0, height); }
void UIWidget::SetDimensions(int width, int height) {
    SetWidth(width);
    SetHeight(height);
}

void UIWidget::SetPivot(UIPivot pivot) {
    if (pivot == _pivot) return;
    // The bottom-left corner is compared in world space, which covers rotation and scale. For an
    // unrotated, unscaled 100 by 100 widget, going from Center to TopLeft moves that corner from
    // (-50, -50) to (0, -100) relative to the object, so the object shifts by (-50, 50).
    const std::array<Vector3, 4> before = WorldCorners();
    _pivot = pivot;
    const std::array<Vector3, 4> after = WorldCorners();
    Transform& t = transform();
    t.SetPosition(t.Position() + (before[0] - after[0]));
}

float UIWidget::FinalAlpha() const {
    float a = _color.a;
    const Transform* t = transform().Parent();
    for (; t; t = t->Parent()) {
        const GameObject* o = t->gameObject();
        // Stops before the panel object's own widget is counted; from there up, the panel's
        // FinalAlpha below takes over.
        if (o->GetComponent<UIPanel>()) break;
        if (const UIWidget* w = o->GetComponent<UIWidget>()) a *= w->_color.a;
    }
    if (const UIPanel* p = Panel()) a *= p->FinalAlpha();
    return a;
}

Color UIWidget::FinalColor() const {
    Color c = _color;
    c.a = FinalAlpha();
    return c;
}

bool UIWidget::IsVisible() const { return IsActiveAndEnabled() && !IsMarkedForDestroy() && FinalAlpha() > 0.001f; }

UIPanel* UIWidget::Panel() const { return UIPanel::Find(gameObject()); }

int UIWidget::RaycastDepth() const {
    const UIPanel* p = Panel();
    // Panel depth 2 and widget depth 5 give 2005. Panels sort as blocks only while widget depths
    // span less than 1000.
    return (p ? p->Depth() * 1000 : 0) + _depth;
}

Vector2 UIWidget::LocalMin() const {
    const Vector2 f = PivotFraction(_pivot);
    return {-f.x * static_cast<float>(_width), -f.y * static_cast<float>(_height)};
}

Vector2 UIWidget::LocalMax() const {
    return LocalMin() + Vector2{static_cast<float>(_width), static_cast<float>(_height)};
}

std::array<Vector3, 4> UIWidget::WorldCorners() const {
    const Vector2 a = LocalMin();
    const Vector2 b = LocalMax();
    const Transform& t = transform();
    return {t.TransformPoint({a.x, a.y, 0}), t.TransformPoint({b.x, a.y, 0}), t.TransformPoint({b.x, b.y, 0}),
            t.TransformPoint({a.x, b.y, 0})};
}

UIBackend::Rect UIWidget::ScreenRect(float& rotationDegrees) const {
    const auto corners = WorldCorners();
    Vector2 s[4];
    for (int i = 0; i < 4; ++i) s[i] = UIRoot::UIToScreen(UIRoot::WorldToUI(transform(), corners[i]));
    const Vector2 right = s[1] - s[0];
    const Vector2 up = s[3] - s[0];
    const Vector2 centre = (s[0] + s[2]) * 0.5f;
    const float w = right.Magnitude();
    const float h = up.Magnitude();
    rotationDegrees = (w > 1e-6f) ? std::atan2(right.y, right.x) * Mathf::RAD2DEG : 0.0f;
    // The rectangle is the unrotated one about the centre, with edge lengths as its size, so it
    // needs rotationDegrees to match the corners.
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

void UIWidget::DumpState(nlohmann::json& out) const {
    out["width"] = _width;
    out["height"] = _height;
    out["depth"] = _depth;
    out["alpha"] = _color.a;
}

} // namespace engine
