#pragma once
// Plays a recorded part of a run inside the running game (a kept attempt, watched again): from
// the end of the frame in which its scene next finishes loading (single), the run's state is
// set as recorded (Replay::Start) and every frame takes its time step and its input from the
// recording. The window's own input is not given to the game meanwhile: a click, a touch or
// Escape only asks to skip (SkipAsked), and the game decides what skipping means. The player
// stops by itself after the last recorded frame.
#include <string>

#include "engine/app/Replay.h"

namespace engine {

class Runtime;

class ReplayPlayer {
public:
    /// Arms the player with `replay`; it starts when `replay.scene` next loads (the caller
    /// loads it). A recording without frames is refused.
    static bool Start(Replay replay, std::string& error);
    /// Stops at once; the window's input is the game's again from the next frame.
    static void Stop();
    /// Armed or playing.
    static bool Active();
    static bool Playing();
    /// The recording being played (its `note` tells the game what it was).
    static const Replay* Current();
    static bool SkipAsked();
    static void AskSkip();

    // --- the loop and the platform ---------------------------------------------------------
    /// The next frame's time step while playing (`dt` left as it is otherwise).
    static void NextFrame(float& dt);
    /// After each frame: starts playing after the scene's load, stops after the last frame.
    static void AfterFrame(Runtime& runtime);
    /// The recorded input while playing (null otherwise), and the recorded frame being played
    /// (from 1), whose events are due.
    static ScriptedInput* Input();
    static int64_t Frame();
};

} // namespace engine
