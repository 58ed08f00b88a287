#pragma once
// Game controllers through SDL's game-controller API. Pads may come and go at any time; the
// first one connected plays, and when it goes the next one still connected takes over. Only
// the playing pad's buttons and axes reach Input (through Input::ControllerButton and
// ControllerAxis, the same calls scripted controller lines use), each also handed back as a
// scripted event so that a recording holds what the game saw.
//
// Main thread only. Open starts SDL's controller support (refcounted with other users, such as
// the rumble of Haptics); Close ends it and forgets every pad.
#include <SDL.h>

#include <optional>
#include <string>

#include "engine/input/ScriptedInput.h"

namespace engine {

class Gamepad {
public:
    /// Starts controller support; false (and a warning) when the platform has none.
    static bool Open();
    static void Close();
    static bool IsOpen();

    /// Takes one SDL event: device added or removed, a button or an axis of a pad. Returns the
    /// input event it fed to Input, if any (for a recording); other events are left alone.
    static std::optional<ScriptedInput::Event> HandleEvent(const SDL_Event& event);

    /// Whether a pad plays now, and its name ("" without one).
    static bool Connected();
    static std::string Name();
    /// Pads open now.
    static int Count();
};

} // namespace engine
