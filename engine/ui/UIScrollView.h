#pragma once
// Scrolls the content of a clipping panel on the same object: drags (forwarded by
// UIDragScrollView on the items and the background) move the panel while its clip offset moves
// the other way, so the window stays and the content slides. After a release the content
// coasts (Momentum) and, with restrictWithinPanel, springs back inside the window
// (MomentumAndSpring). Runs on unscaled time, so it works in a paused game.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class C>
class FieldList;
class UIPanel;

class UIScrollView : public Component {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    static void DeclareFields(FieldList<UIScrollView>& f);
    void Awake() override;
    void LateUpdate() override;

    void Press(bool pressed);
    /// A drag of the touch by `delta` screen pixels.
    void Drag(Vector2 delta);
    /// A mouse-wheel step.
    void Scroll(float delta);
    /// Moves the content by `relative` panel units (the window stays).
    void MoveRelative(Vector3 relative);
    /// Puts the content's top-left corner at the window's top-left corner.
    void ResetPosition();
    /// Moves the content back inside the window; `instant` jumps, otherwise it springs.
    void RestrictWithinBounds(bool instant);
    /// Bounds of every widget under the panel, in its local units.
    bool ContentBounds(Vector2& min, Vector2& max) const;
    /// How far the content must move to sit inside the window (zero when it does).
    Vector2 ConstrainOffset() const;

    bool IsDragging() const { return _pressed && _dragged; }
    Movement GetMovement() const { return _movement; }
    void SetMovement(Movement m) { _movement = m; }
    void SetDragEffect(DragEffect e) { _dragEffect = e; }
    UIPanel* Panel() const;

private:
    Vector2 Constrain(Vector2 v) const;

    Movement _movement = Movement::Vertical;
    DragEffect _dragEffect = DragEffect::MomentumAndSpring;
    float _momentumAmount = 35.0f;
    bool _restrictWithinPanel = true;
    bool _disableDragIfFits = false;
    float _scrollWheelFactor = 0.25f;

    bool _pressed = false;
    bool _dragged = false;
    bool _springing = false;
    Vector2 _momentum;  // panel units per second
};

} // namespace engine
