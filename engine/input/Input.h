#pragma once
// Touch, mouse and keyboard state of the current frame, updated once per frame in the input
// step before any Update hook. The mouse's left button is finger 0; touch-screen fingers get
// ids from 1 in the order they go down. Scripted input (--input) feeds the same state.
//
// A touch that begins and ends within one frame is still seen as Began in that frame and as
// Ended in the next; a finger lifted and put down again within one frame is seen as Ended in
// that frame and as a new touch (Began) in the next. An Ended touch is listed for one frame,
// then removed.
#include <cstdint>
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
    /// Ends every touch and releases buttons and keys, as seen by the game (focus lost: the
    /// window would never hear of their release).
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
