/*
 * Scrolls content by moving the panel and its clip offset in opposite directions; dragging, wheel,
 * momentum and spring all do so through MoveRelative. ConstrainOffset gives the move that would
 * bring the content back within bounds, with zero meaning it is fine where it is. Press opens a
 * drag, Drag moves the content and builds up momentum, and after the release LateUpdate spends
 * that momentum and corrects what has gone past the edges.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

WIGDROP_COMPONENT(UIScrollView);
WIGDROP_UI_METHOD(UIScrollView, ResetPosition);

void UIScrollView::DeclareFields(FieldList<UIScrollView>& f) {
    f.AddEnum("movement", &UIScrollView::_movement, {{"Horizontal", 0}, {"Vertical", 1}, {"Unrestricted", 2}})
        .AddEnum("dragEffect", &UIScrollView::_dragEffect, {{"None", 0}, {"Momentum", 1}, {"MomentumAndSpring", 2}})
        .Add("momentumAmount", &UIScrollView::_momentumAmount)
        .Add("restrictWithinPanel", &UIScrollView::_restrictWithinPanel)
        .Add("disableDragIfFits", &UIScrollView::_disableDragIfFits)
        .Add("scrollWheelFactor", &UIScrollView::_scrollWheelFactor);
}

void UIScrollView::Awake() {
    // A missing panel is only logged; the methods that need one check for null and do nothing.
    if (!gameObject()->GetComponent<UIPanel>()) {
        Log::Error("UIScrollView on '" + gameObject()->Name() + "' needs a UIPanel on the same object");
    }
}

UIPanel* UIScrollView::Panel() const { return gameObject()->GetComponent<UIPanel>(); }

Vector2 UIScrollView::Constrain(Vector2 v) const {
    if (_movement == Movement::Horizontal) v.y = 0.0f;
    if (_movement == Movement::Vertical) v.x = 0.0f;
    return v;
}

// Bounds are in the panel's local space. The content moves along with the panel, so scrolling
// leaves them unchanged and it is the clip offset that shifts the view across them. Disabled
// widgets and those on the panel's own object do not count. With no widget left, min and max are
// not written and the result is false.
bool UIScrollView::ContentBounds(Vector2& min, Vector2& max) const {
    bool any = false;
    for (const UIWidget* w : gameObject()->GetComponentsInChildren<UIWidget>()) {
        if (!w->Enabled() || w->gameObject() == gameObject()) continue;
        for (const Vector3& corner : w->WorldCorners()) {
            const Vector3 p = transform().InverseTransformPoint(corner);
            if (!any) {
                min = max = p.XY();
                any = true;
            } else {
                min = {std::min(min.x, p.x), std::min(min.y, p.y)};
                max = {std::max(max.x, p.x), std::max(max.y, p.y)};
            }
        }
    }
    return any;
}

Vector2 UIScrollView::ConstrainOffset() const {
    const UIPanel* panel = Panel();
    Vector2 cmin, cmax;
    if (!panel || !ContentBounds(cmin, cmax)) return {};
    Vector2 vmin, vmax;
    panel->LocalViewRect(vmin, vmax);
    Vector2 offset;
    // Content smaller than the window sits at its top-left; larger content may not leave a gap.
    if (cmax.x - cmin.x <= vmax.x - vmin.x) {
        // A view from 0 to 200 and content from -50 to 100 give +50, which lines up the left
        // edges.
        offset.x = vmin.x - cmin.x;
    } else if (cmin.x > vmin.x) {
        // Larger content from 30 to 400 leaves a gap on the left and gets -30.
        offset.x = vmin.x - cmin.x;
    } else if (cmax.x < vmax.x) {
        // Content from -300 to 150 leaves a gap on the right and gets +50.
        offset.x = vmax.x - cmax.x;
    }
    if (cmax.y - cmin.y <= vmax.y - vmin.y) {
        // With y going up, the top edge is the maximum.
        offset.y = vmax.y - cmax.y;
    } else if (cmax.y < vmax.y) {
        offset.y = vmax.y - cmax.y;
    } else if (cmin.y > vmin.y) {
        offset.y = vmin.y - cmin.y;
    }
    return Constrain(offset);
}

void UIScrollView::MoveRelative(Vector3 relative) {
    UIPanel* panel = Panel();
    if (!panel) return;
    // The axis lock is applied here, so callers may pass a move on both axes.
    const Vector2 r = Constrain(relative.XY());
    transform().SetLocalPosition(transform().LocalPosition() + Vector3{r.x, r.y, 0.0f});
    panel->SetClipOffset(panel->ClipOffset() - r);
}

void UIScrollView::Press(bool pressed) {
    if (pressed) {
        if (_disableDragIfFits) {
            Vector2 cmin, cmax, vmin, vmax;
            const UIPanel* panel = Panel();
            if (panel && ContentBounds(cmin, cmax)) {
                panel->LocalViewRect(vmin, vmax);
                // Leaves before _pressed is set, so the drags that follow are ignored.
                if (cmax.x - cmin.x <= vmax.x - vmin.x && cmax.y - cmin.y <= vmax.y - vmin.y) return;
            }
        }
        _pressed = true;
        _dragged = false;
        _springing = false;
        // Touching the content stops a fling that is still running.
        _momentum = {};
    } else {
        _pressed = false;
        if (_dragEffect == DragEffect::None) _momentum = {};
        // With the spring effect the way back is left to LateUpdate, which makes it gradual.
        if (_restrictWithinPanel && _dragEffect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);
    }
}

void UIScrollView::Drag(Vector2 delta) {
    if (!_pressed) return;
    _dragged = true;
    // Screen pixels to panel units (the panel's parent may be scaled).
    const Transform* parent = transform().Parent();
    // Two points are converted and subtracted, so the root's position cancels out and its scale
    // and rotation remain.
    const Vector3 a = UIRoot::UIToWorld(transform(), {0.0f, 0.0f});
    const Vector3 b = UIRoot::UIToWorld(transform(), delta / UIRoot::PixelsPerUnit());
    Vector3 offset = b - a;
    if (parent) offset = parent->InverseTransformPoint(b) - parent->InverseTransformPoint(a);
    Vector2 move = Constrain(offset.XY());
    // Taken before the move, to tell below whether the drag goes further out or comes back.
    const Vector2 before = ConstrainOffset();
    MoveRelative(move);
    // Past the edges the content follows at half the speed, and springs back on release.
    if (_restrictWithinPanel && _dragEffect == DragEffect::MomentumAndSpring) {
        const Vector2 after = ConstrainOffset();
        Vector2 back;
        // Only a growing overshoot is halved: a move of 10 past the left edge makes the correction
        // go from 0 to -10, so 5 is taken back. Dragging towards the bounds is followed in full.
        if (std::fabs(after.x) > std::fabs(before.x)) back.x = (after.x - before.x) * 0.5f;
        if (std::fabs(after.y) > std::fabs(before.y)) back.y = (after.y - before.y) * 0.5f;
        MoveRelative(back);
        move = move + back;
    }
    // At least a millisecond, so a frame of no length does not divide by zero.
    const float dt = std::max(Time::UnscaledDeltaTime(), 1e-3f);
    const Vector2 velocity = move / dt;
    // Blends in the newest speed at about two thirds, which evens out uneven drags: a steady 900
    // gives 603 after the first and about 802 after the second.
    _momentum = _momentum * 0.33f + velocity * 0.67f;
    if (_restrictWithinPanel && _dragEffect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);
}

void UIScrollView::Scroll(float delta) {
    const UIPanel* panel = Panel();
    if (!panel) return;
    Vector2 vmin, vmax;
    panel->LocalViewRect(vmin, vmax);
    // A view 400 high with a factor of 0.25 moves 100 units for a delta of 1; in a vertical view a
    // positive delta moves the content down.
    const float step = (vmax.y - vmin.y) * _scrollWheelFactor * delta;
    MoveRelative(_movement == Movement::Horizontal ? Vector3{step, 0.0f, 0.0f} : Vector3{0.0f, -step, 0.0f});
    if (_restrictWithinPanel) RestrictWithinBounds(true);
}

void UIScrollView::ResetPosition() {
    const UIPanel* panel = Panel();
    Vector2 cmin, cmax;
    if (!panel || !ContentBounds(cmin, cmax)) return;
    Vector2 vmin, vmax;
    panel->LocalViewRect(vmin, vmax);
    _momentum = {};
    // Brings the content's top-left corner to that of the view; on a locked axis MoveRelative
    // drops the move.
    MoveRelative(Vector3{vmin.x - cmin.x, vmax.y - cmax.y, 0.0f});
}

void UIScrollView::RestrictWithinBounds(bool instant) {
    const Vector2 c = ConstrainOffset();
    if (c.x == 0.0f && c.y == 0.0f) {
        _springing = false;
        return;
    }
    if (instant) {
        MoveRelative(c);
        // Momentum left over would push the content out again on the next frame.
        _momentum = {};
        _springing = false;
    } else {
        _springing = true;
    }
}

void UIScrollView::LateUpdate() {
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0.0f) return;
    if (_pressed) {
        // A finger held still takes the speed out, so letting go then does not fling.
        _momentum = _momentum * std::exp(-9.0f * dt);
        return;
    }
    if (_dragEffect != DragEffect::None && (_momentum.x != 0.0f || _momentum.y != 0.0f)) {
        // An amount of 35 moves the content at exactly the momentum's speed, 70 at twice that.
        MoveRelative(_momentum * dt * (_momentumAmount / 35.0f));
        // Exponential decay depends on elapsed time, not on the number of frames: two frames of 10
        // ms slow it as much as one of 20 ms.
        const float decay = std::exp(-9.0f * dt);
        _momentum = _momentum * decay;
        // Decay never reaches zero by itself, so a slow remainder is cut off.
        if (_momentum.Magnitude() < 5.0f) _momentum = {};
    }
    if (!_restrictWithinPanel) return;
    const Vector2 c = ConstrainOffset();
    if (c.x == 0.0f && c.y == 0.0f) {
        _springing = false;
        return;
    }
    if (_dragEffect != DragEffect::MomentumAndSpring) {
        // Without the spring the content goes back to the edge in one move.
        MoveRelative(c);
        _momentum = {};
        return;
    }
    // Out of bounds: the momentum dies and a spring pulls the content back.
    _momentum = {};
    // The share of the remaining distance covered this frame: at 60 frames a second about 0.195,
    // so 100 units out become roughly 80.
    const float k = 1.0f - std::exp(-13.0f * dt);
    Vector2 step = c * k;
    // A share of the rest would never quite arrive, so the last half unit is covered at once.
    if (c.Magnitude() < 0.5f) step = c;
    MoveRelative(step);
}

} // namespace engine
