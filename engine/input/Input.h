#pragma once
// Touch, mouse, keyboard and game-controller state of the current frame, updated once per frame
// in the input step before any Update hook. The mouse's left button is finger 0; touch-screen
// fingers get ids from 1 in the order they go down. Scripted input (--input) feeds the same
// state. Controller buttons and axes are those of the one pad that plays (Gamepad picks it);
// live and scripted ones both arrive through ControllerButton and ControllerAxis.
//
// A touch that begins and ends within one frame is still seen as Began in that frame and as
// Ended in the next; a finger lifted and put down again within one frame is seen as Ended in
// that frame and as a new touch (Began) in the next. An Ended touch is listed for one frame,
// then removed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <functional>

#include "engine/core/Math.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    static int TouchCount();
    /// Touches in the order they began; out of range gives a default Touch (and a message).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    /// The touch with that finger id, or null.
    static const Touch* FindTouch(int fingerId);

    /// Pixels, y up from the bottom-left; z is 0.
    static Vector3 MousePosition();
    /// 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    /// Keys by SDL key name ("Escape", "Space", "A", "F11", "Return").
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);

    /// Game-controller buttons by SDL name ("a" south, "b" east, "start", "dpleft" ...).
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    /// A controller axis by SDL name: sticks ("leftx", "lefty", "rightx", "righty") from -1 to 1,
    /// right and down positive; triggers ("lefttrigger", "righttrigger") from 0 to 1. 0 when no
    /// pad plays.
    static float GetAxis(const std::string& name);
    /// True for names SDL's game-controller API knows.
    static bool IsButtonName(const std::string& name);
    static bool IsAxisName(const std::string& name);

    // --- platform side: events in window pixels with y down from the top-left ------------
    /// Starts a frame: ended touches go, the rest become Stationary, deltas reset, pending
    /// ends of last frame's short touches take effect.
    static void BeginFrame();
    static void PointerDown(int fingerId, Vector2 windowPixels);
    static void PointerMove(int fingerId, Vector2 windowPixels);
    static void PointerUp(int fingerId, Vector2 windowPixels);
    static void MouseMove(Vector2 windowPixels);
    static void MouseButton(int button, bool down);
    static void Key(const std::string& name, bool down);
    /// The playing pad's button or axis changed (value clamped to the axis's range); unknown
    /// names are ignored.
    static void ControllerButton(const std::string& name, bool down);
    static void ControllerAxis(const std::string& name, float value);
    /// Runs `event` (calls of this side) at the start of the next frame's input step, as if a
    /// device delivered it then: for input made up by the game itself (a built-in player), so
    /// that its key and button presses are seen as pressed in the frame that follows.
    static void Post(std::function<void()> event);
    /// Ends every touch and releases buttons, keys and controller buttons and centres the
    /// axes, as seen by the game (focus lost, or the pad unplugged: their release would never
    /// come).
    static void ReleaseAll();
    /// Forgets every touch, button and key at once (new runtime, tests).
    static void Reset();

    /// Hears every platform-side call above as it is made (not the ones Input makes itself, nor
    /// ReleaseAll's), with what the game was given: game pixels, y down (`view` set). --record
    /// writes these down, so that a replay gives the game exactly the same. Empty stops it.
    using Tap = std::function<void(const ScriptedInput::Event&)>;
    static void SetTap(Tap tap);
};

} // namespace engine
