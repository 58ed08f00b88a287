#pragma once
// The game clock. Scaled time drives gameplay (and stands still at time scale 0); unscaled time
// drives fades and anything that must run while the game is paused.
#include <cstdint>

namespace engine {

class Time {
public:
    /// Scaled seconds of the current frame: min(real elapsed, MAX_DELTA) × time scale.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// Scaled and unscaled seconds since the runtime started.
    static double TimeSinceStart();
    static double UnscaledTimeSinceStart();
    static float TimeScale();
    /// Negative values are taken as 0.
    static void SetTimeScale(float scale);
    /// Frames begun since the runtime started (the first frame is 1).
    static int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// The physics step, 0.02 s.
    static constexpr float FIXED_DELTA = 0.02f;
    static constexpr float MAX_DELTA = 1.0f / 3.0f;
    static float FixedDeltaTime() { return FIXED_DELTA; }

    // Runtime side: begin a frame with the real elapsed seconds; resets for a new runtime.
    static void BeginFrame(float realElapsed);
    static void Reset();
};

} // namespace engine
