/*
 * Works out what a panel and those above it do to their content: the alpha multiplied up the
 * chain, and the area that clipping leaves visible, as a test on a world point or as a screen
 * rectangle. These walks climb through ParentPanel, which relies on Find and so passes over
 * disabled panels. Clip rectangles live in each panel's own space, so every step of a walk
 * converts with that panel's transform.
 */
#include "engine/ui/UIPanel.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"

namespace engine {

WIGDROP_COMPONENT(UIPanel);

void UIPanel::DeclareFields(FieldList<UIPanel>& f) {
    f.Add("alpha", &UIPanel::_alpha)
        .Add("depth", &UIPanel::_depth)
        .AddEnum("clipping", &UIPanel::_clipping, {{"None", 0}, {"Clip", 1}, {"SoftClip", 2}})
        .Add("clipCenter", &UIPanel::_clipCenter)
        .Add("clipSize", &UIPanel::_clipSize).Range(0, 1e5)
        .Add("clipOffset", &UIPanel::_clipOffset)
        .Add("clipSoftness", &UIPanel::_clipSoftness)
        .Add("navigable", &UIPanel::_navigable);
}

void UIPanel::Awake() {
    // A loaded alpha has not been through SetAlpha, so it is clamped here.
    _alpha = Mathf::Clamp01(_alpha);
    UISystem::Ensure();
}

// A panel at 0.5 inside another at 0.5 gives 0.25.
float UIPanel::FinalAlpha() const {
    float a = _alpha;
    for (const UIPanel* p = ParentPanel(); p; p = p->ParentPanel()) a *= p->_alpha;
    return a;
}

void UIPanel::SetRect(float x, float y, float width, float height) {
    _clipCenter = {x, y};
    // A negative size would put min above max in LocalViewRect, and no point would then count as
    // inside.
    _clipSize = {std::max(0.0f, width), std::max(0.0f, height)};
}

void UIPanel::LocalViewRect(Vector2& min, Vector2& max) const {
    if (IsClipping()) {
        const Vector2 c = _clipCenter + _clipOffset;
        min = c - _clipSize * 0.5f;
        max = c + _clipSize * 0.5f;
        return;
    }
    // The whole screen, seen from this panel.
    const Vector2 half = UIRoot::Size() * 0.5f;
    const Vector3 a = transform().InverseTransformPoint(UIRoot::UIToWorld(transform(), -half));
    const Vector3 b = transform().InverseTransformPoint(UIRoot::UIToWorld(transform(), half));
    // Sorted on each axis, because a mirrored panel swaps the two corners.
    min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    max = {std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool UIPanel::IsVisible(Vector3 worldPoint) const {
    for (const UIPanel* p = this; p; p = p->ParentPanel()) {
        // A panel without clipping is skipped, as LocalViewRect would give the whole screen for
        // it. Points on an edge count as inside, and with no clipping panel at all every point is
        // visible.
        if (!p->IsClipping()) continue;
        const Vector3 local = p->transform().InverseTransformPoint(worldPoint);
        Vector2 min, max;
        p->LocalViewRect(min, max);
        if (local.x < min.x || local.x > max.x || local.y < min.y || local.y > max.y) return false;
    }
    return true;
}

// The first clipping panel sets the rectangle and those above narrow it: 0 to 100 met by 60 to 200
// leaves 60 to 100. When false is returned, out is left untouched.
bool UIPanel::ScreenClipRect(UIBackend::Rect& out) const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const UIPanel* p = this; p; p = p->ParentPanel()) {
        if (!p->IsClipping()) continue;
        Vector2 min, max;
        p->LocalViewRect(min, max);
        // Clip rectangles are axis-aligned on screen; a rotated panel clips to its bounds.
        float bx0 = 1e30f, by0 = 1e30f, bx1 = -1e30f, by1 = -1e30f;
        for (Vector2 corner : {min, Vector2{max.x, min.y}, max, Vector2{min.x, max.y}}) {
            const Vector2 s = UIRoot::UIToScreen(UIRoot::WorldToUI(p->transform(), p->transform().TransformPoint(corner)));
            bx0 = std::min(bx0, s.x);
            by0 = std::min(by0, s.y);
            bx1 = std::max(bx1, s.x);
            by1 = std::max(by1, s.y);
        }
        if (!any) {
            x0 = bx0, y0 = by0, x1 = bx1, y1 = by1;
            any = true;
        } else {
            x0 = std::max(x0, bx0), y0 = std::max(y0, by0), x1 = std::min(x1, bx1), y1 = std::min(y1, by1);
        }
    }
    if (!any) return false;
    // Panels that do not overlap give a size of 0 and still return true: nothing is visible, which
    // is different from nothing being clipped.
    out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    return true;
}

UIPanel* UIPanel::ParentPanel() const {
    // The search starts at the parent, otherwise an enabled panel would find itself and the walks
    // above would never end.
    const Transform* parent = transform().Parent();
    return parent ? Find(parent->gameObject()) : nullptr;
}

UIPanel* UIPanel::Find(const GameObject* object) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent()) {
        if (UIPanel* p = t->gameObject()->GetComponent<UIPanel>()) {
            // A disabled panel does not end the climb; its widgets belong to the next enabled
            // panel above.
            if (p->Enabled()) return p;
        }
    }
    return nullptr;
}

void UIPanel::DumpState(nlohmann::json& out) const {
    out["alpha"] = _alpha;
    out["depth"] = _depth;
    if (IsClipping()) {
        out["clipOffset"] = {_clipOffset.x, _clipOffset.y};
    }
}

} // namespace engine
