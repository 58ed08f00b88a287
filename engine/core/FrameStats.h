#pragma once
// Per-frame timings of a run (`--frame-stats FILE`), so a hitch can be found without a profiler:
// the loop records each frame's wall and CPU time, and the code that loads or rasterises
// something notes it, so a slow frame comes with what it was doing.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace engine {

class FrameStats {
public:
    /// Starts recording for this run (until Stop or the run's end).
    static void Start();
    static void Stop();
    static bool Recording();
    /// Something slow in the current frame ("svg art/Wig.svg 320x180"); nothing when not recording.
    static void Note(const std::string& what);
    /// Ends the start-up (before the first frame): what it loaded is reported apart from the frames.
    static void StartupDone(double wallSeconds, double cpuSeconds);
    /// A frame was shown; `waitedSeconds` of the present were spent waiting for the display's
    /// refresh (vsync), which is not the frame's work and is left out of its wall time. The first
    /// call's time is reported as `firstPresentClock` (CLOCK_MONOTONIC seconds), so a start-up
    /// benchmark can set it against the moment it started the program.
    static void Presented(double waitedSeconds);
    /// Ends the current frame: `frame` is its number, the times are in seconds.
    static void FrameDone(int64_t frame, double wallSeconds, double cpuSeconds);
    /// count, median, p99 and max of wall and CPU milliseconds, every frame whose wall time went
    /// over `budgetSeconds` with the notes made in it, the start-up with its notes, the first
    /// present's clock and the clock at the end of the last frame (`lastFrameClock`, so the exit
    /// can be timed from outside).
    static nlohmann::json Summary(double budgetSeconds);

    /// CPU seconds used by the calling thread so far.
    static double ThreadCpuSeconds();
};

} // namespace engine
