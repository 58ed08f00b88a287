#pragma once
// Touch, mouse and keyboard notifications of the UI toolkit. Any component may derive from this
// interface as well (class Foo : public Component, public UIEventReceiver) and override what it
// needs; the router (UICamera) calls the hooks of every enabled receiver on the object that a
// notification is for. Positions and deltas are in screen pixels (y up).
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class UIEventReceiver {
public:
    virtual ~UIEventReceiver() = default;

    /// The mouse came over (true) or left (false) the object.
    virtual void OnHover(bool isOver) {}
    /// A touch went down on the object (true) or the touch that went down on it ended (false).
    virtual void OnPress(bool isPressed) {}
    /// The object became (true) or stopped being (false) the selected one (the last pressed).
    virtual void OnSelect(bool selected) {}
    /// A touch went down and up on the object without dragging away.
    virtual void OnClick() {}
    /// A second click within DOUBLE_CLICK_TIME of the first, after its OnClick.
    virtual void OnDoubleClick() {}
    /// The touch pressed on the object moved past the drag threshold.
    virtual void OnDragStart() {}
    /// Movement of the dragging touch since the last notification (the first one carries the
    /// whole movement since the press).
    virtual void OnDrag(Vector2 delta) {}
    /// A dragged object came over or left this one.
    virtual void OnDragOver(GameObject* dragged) {}
    virtual void OnDragOut(GameObject* dragged) {}
    virtual void OnDragEnd() {}
    /// A drag that started on `dropped` ended over this object.
    virtual void OnDrop(GameObject* dropped) {}
    /// Mouse wheel over the object.
    virtual void OnScroll(float delta) {}
    /// A key pressed while the object is selected.
    virtual void OnKey(int key) {}
    /// Text typed while the object is selected.
    virtual void OnInput(const std::string& text) {}
    /// The mouse rested on the object for the tooltip delay (true) or moved on (false).
    virtual void OnTooltip(bool show) {}
    /// Return pressed while the object is selected.
    virtual void OnSubmit() {}
};

} // namespace engine
