/*
 * Computes a point on a rectangle in screen pixels and moves the object there. The rectangle is
 * the whole screen unless the container supplies its own, and the result goes from screen to UI to
 * world coordinates. Start places the object once, and Update decides whether to do so again.
 */
#include "engine/ui/UIAnchor.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UIBackend.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

WIGDROP_COMPONENT(UIAnchor);

void UIAnchor::DeclareFields(FieldList<UIAnchor>& f) {
    // These numbers must follow the order of the Side enum.
    f.AddEnum("side", &UIAnchor::_side,
              {{"BottomLeft", 0}, {"Left", 1}, {"TopLeft", 2}, {"Top", 3}, {"TopRight", 4}, {"Right", 5}, {"BottomRight", 6},
               {"Bottom", 7}, {"Center", 8}})
        .Add("container", &UIAnchor::_container)
        .Add("relativeOffset", &UIAnchor::_relativeOffset)
        .Add("pixelOffset", &UIAnchor::_pixelOffset)
        .Add("runOnlyOnce", &UIAnchor::_runOnlyOnce);
}

void UIAnchor::Start() { Apply(); }

void UIAnchor::Update() {
    if (_runOnlyOnce && _placed && _placedFor == UIBackend::Current().ScreenSize()) return;
    Apply();
}

void UIAnchor::Apply() {
    // The container's rectangle in screen pixels.
    const Vector2 screen = UIBackend::Current().ScreenSize();
    _placed = true;
    _placedFor = screen;
    float x0 = 0.0f, y0 = 0.0f, x1 = screen.x, y1 = screen.y;
    // Grows a box around the given corners, so a rotated container counts by its upright bounding
    // box. The first corner replaces the screen-sized default instead of extending it.
    auto cover = [&](const Transform& t, std::initializer_list<Vector3> worldCorners) {
        bool first = true;
        for (const Vector3& c : worldCorners) {
            const Vector2 s = UIRoot::UIToScreen(UIRoot::WorldToUI(t, c));
            if (first) {
                x0 = x1 = s.x;
                y0 = y1 = s.y;
                first = false;
            }
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
    };
    if (GameObject* c = _container.Get()) {
        // A widget takes precedence over a panel. A container with neither a widget nor a clipping
        // panel leaves the screen as the rectangle.
        if (const UIWidget* w = c->GetComponent<UIWidget>()) {
            const auto k = w->WorldCorners();
            cover(w->transform(), {k[0], k[1], k[2], k[3]});
        } else if (const UIPanel* p = c->GetComponent<UIPanel>(); p && p->IsClipping()) {
            Vector2 min, max;
            p->LocalViewRect(min, max);
            const Transform& t = p->transform();
            cover(t, {t.TransformPoint(min), t.TransformPoint(max)});
        }
    }
    float fx = 0.5f, fy = 0.5f;
    switch (_side) {
        case Side::BottomLeft: fx = 0, fy = 0; break;
        case Side::Left: fx = 0; break;
        case Side::TopLeft: fx = 0, fy = 1; break;
        case Side::Top: fy = 1; break;
        case Side::TopRight: fx = 1, fy = 1; break;
        case Side::Right: fx = 1; break;
        case Side::BottomRight: fx = 1, fy = 0; break;
        case Side::Bottom: fy = 0; break;
        case Side::Center: break;
    }
    const float w = x1 - x0, h = y1 - y0;
    // With x0 100, width 200, side Right, a relative offset of -0.1 and a pixel offset of 5, x is
    // 100 + 200 - 20 + 5 = 285.
    const Vector2 point{x0 + w * fx + _relativeOffset.x * w + _pixelOffset.x, y0 + h * fy + _relativeOffset.y * h + _pixelOffset.y};
    Transform& t = transform();
    const Vector3 world = UIRoot::UIToWorld(t, UIRoot::ScreenToUI(point));
    // Only x and y are anchored; the object keeps its own world depth.
    const float z = t.Position().z;
    t.SetPosition({world.x, world.y, z});
}

} // namespace engine
