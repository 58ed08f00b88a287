#pragma once
// Keyboard and game-controller navigation of the UI: the arrow keys and the D-pad (or the left
// stick) move a focus between the buttons and sliders that could be clicked now, by their places
// on the screen (along a focused slider's bar they move its value instead); Enter, Space and the south button press the
// focused one through the path a click takes (its press and release notifications, then its click: tweens, sounds and
// handlers as for a finger); Escape and the east or Start button press a back button ("back" in the scene), if one can
// take the focus. While the frame is hidden, the first submit only shows it, so no unseen button is pressed.
//
// The buttons that can take the focus are the enabled ones whose hit box would take a touch at
// its centre: a window with a screen-wide backdrop keeps the focus to itself, a closed or
// transparent window takes none, and a button scrolled out of its scroll view counts (the view
// scrolls to it when it gets the focus). Panels marked not navigable are left out. The focus
// frame (UICamera's focusSprite) shows only after a key or pad command and hides when the mouse
// moves or a finger touches, so mouse and touch play look as they always did. Where the focus
// lands in a frame it moved in is reported as a `focus` event (`object`) at the frame's end.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIBackend.h"

namespace engine {

class GameObject;

class UIFocus {
public:
    enum class Direction { Up, Down, Left, Right };

    /// The controls (buttons and sliders) that can take the focus now, in hierarchy order.
    static std::vector<GameObject*> Candidates();
    /// The focused control (null when none), whether the frame is shown or not.
    static GameObject* Focused();
    static bool Shown();
    /// Whether a submit (Enter, Space, the south button) or back (Escape, east, Start) command
    /// came in this frame's input step: for screens that take any key to go on, as a tap would.
    static bool SubmitDown();
    static bool BackDown();

    /// Shows the focus; when it was hidden or had no control, it goes to the preferred one (or
    /// the first of the topmost panel) instead of moving. On a slider, the arrows along its bar
    /// change its value by a step (a tenth without steps) and tell its change handlers.
    static void Move(Direction direction);
    /// Focuses a control (shown or not; null clears it).
    static void SetFocus(GameObject* control);
    /// The button the focus goes to first while it can take focus (a screen's natural start,
    /// such as the stage to play next); null: the first button of the topmost panel.
    static void Prefer(GameObject* button);
    /// Press and release of the focused button: the release clicks it.
    static void Press();
    static void Release();
    /// Clicks a back button that can take focus; false when there is none.
    static bool Back();
    static void Hide();

    /// For the UI system: one frame of menu commands, after the touches were routed.
    static void ProcessFrame(const UIBackend::InputState& input);
    /// For the UI system: after the frame's updates and scene changes, before it is drawn; the
    /// focus follows what they changed, and where it landed is reported.
    static void EndFrame();
    /// Draws the focus frame over the widgets.
    static void Draw(UIBackend& backend);

    /// Screen rectangle of a control's hit box (pixels, y up).
    static UIBackend::Rect ScreenRectOf(const GameObject& control);
};

} // namespace engine
