/*
 * Collects what each frame cost and what it worked on, then reduces it to a JSON summary. Notes
 * and display waits pile up in one shared state until StartupDone or FrameDone closes the stretch
 * and moves them into its record. So Start comes first, StartupDone before the first FrameDone,
 * and Presented before the FrameDone of its own frame; otherwise notes and waits land in the wrong
 * record. Stop keeps the data, so Summary can still read it.
 */
#include "engine/core/FrameStats.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/Services.h"

namespace engine {
namespace {
// A frame that loads a whole screen notes every file; past this the rest are only counted.
constexpr size_t MAX_NOTES_PER_FRAME = 40;

struct Frame {
    int64_t number = 0;
    float wallMs = 0.0f;
    float cpuMs = 0.0f;
    std::vector<std::string> notes;
};

struct Stats final : Service {
    bool recording = false;
    // Notes may come from a worker thread that rasterises ahead.
    std::mutex mutex;
    std::vector<std::string> pending;
    size_t pendingDropped = 0;
    std::vector<Frame> frames;
    std::optional<Frame> startup;
    double waited = 0.0;  // of the current frame
    std::optional<double> firstPresent;
    double lastFrameEnd = 0.0;  // CLOCK_MONOTONIC seconds
};

double MonotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The caller holds the mutex. Closing a record empties the pending notes and the wait, so the next
// one starts from zero.
Frame TakeFrame(Stats& s, int64_t number, double wallSeconds, double cpuSeconds) {
    Frame f;
    f.number = number;
    // The display wait comes off the wall time: 0.020 s with 0.012 s waited gives 8 ms. The floor
    // at 0 covers a wait longer than the measured time.
    f.wallMs = static_cast<float>(std::max(0.0, wallSeconds - s.waited) * 1000.0);
    s.waited = 0.0;
    f.cpuMs = static_cast<float>(cpuSeconds * 1000.0);
    f.notes.swap(s.pending);
    if (s.pendingDropped) f.notes.push_back("... and " + std::to_string(s.pendingDropped) + " more");
    s.pendingDropped = 0;
    return f;
}

nlohmann::json FrameJson(const Frame& f) {
    return {{"frame", f.number}, {"wallMs", f.wallMs}, {"cpuMs", f.cpuMs}, {"work", f.notes}};
}
Stats& TheStats() { return Services::Get<Stats>(); }

nlohmann::json Spread(std::vector<float> values) {
    nlohmann::json out = nlohmann::json::object();
    if (values.empty()) return out;
    std::sort(values.begin(), values.end());
    // Nearest rank: the value at or below which the given share of frames lies.
    auto rank = [&](double share) {
        // With 10 values the median is index ceil(5) - 1 = 4 and p99 is index ceil(9.9) - 1 = 9,
        // the largest.
        const auto i = static_cast<size_t>(std::max(0.0, std::ceil(share * static_cast<double>(values.size())) - 1.0));
        return values[std::min(i, values.size() - 1)];
    };
    out["median"] = rank(0.5);
    out["p99"] = rank(0.99);
    out["max"] = values.back();
    return out;
}
} // namespace

void FrameStats::Start() {
    Stats& s = TheStats();
    std::lock_guard lock(s.mutex);
    s.recording = true;
    s.frames.clear();
    s.startup.reset();
    s.firstPresent.reset();
    s.waited = 0.0;
    s.pending.clear();
    s.pendingDropped = 0;
}

void FrameStats::Stop() { TheStats().recording = false; }
bool FrameStats::Recording() { return TheStats().recording; }

void FrameStats::Note(const std::string& what) {
    Stats& s = TheStats();
    if (!s.recording) return;
    std::lock_guard lock(s.mutex);
    // Of 45 notes in a frame the first 40 are kept, and TakeFrame adds "... and 5 more".
    if (s.pending.size() < MAX_NOTES_PER_FRAME) {
        s.pending.push_back(what);
    } else {
        ++s.pendingDropped;
    }
}

void FrameStats::Presented(double waitedSeconds) {
    Stats& s = TheStats();
    if (!s.recording) return;
    std::lock_guard lock(s.mutex);
    if (!s.firstPresent) s.firstPresent = MonotonicSeconds();
    // Summed rather than set, so several presents within one frame all count.
    s.waited += waitedSeconds;
}

void FrameStats::FrameDone(int64_t frame, double wallSeconds, double cpuSeconds) {
    Stats& s = TheStats();
    if (!s.recording) return;
    std::lock_guard lock(s.mutex);
    s.frames.push_back(TakeFrame(s, frame, wallSeconds, cpuSeconds));
    s.lastFrameEnd = MonotonicSeconds();
}

void FrameStats::StartupDone(double wallSeconds, double cpuSeconds) {
    Stats& s = TheStats();
    if (!s.recording) return;
    std::lock_guard lock(s.mutex);
    s.startup = TakeFrame(s, 0, wallSeconds, cpuSeconds);
}

nlohmann::json FrameStats::Summary(double budgetSeconds) {
    Stats& s = TheStats();
    std::lock_guard lock(s.mutex);
    std::vector<float> wall, cpu;
    wall.reserve(s.frames.size());
    cpu.reserve(s.frames.size());
    nlohmann::json over = nlohmann::json::array();
    const double budgetMs = budgetSeconds * 1000.0;
    for (const Frame& f : s.frames) {
        wall.push_back(f.wallMs);
        cpu.push_back(f.cpuMs);
        // A budget of 0.016 s is 16 ms: a 17 ms frame is listed with its notes, one of exactly 16
        // ms is not.
        if (f.wallMs > budgetMs) {
            over.push_back(FrameJson(f));
        }
    }
    nlohmann::json out;
    out["count"] = s.frames.size();
    out["budgetMs"] = budgetMs;
    out["wallMs"] = Spread(std::move(wall));
    out["cpuMs"] = Spread(std::move(cpu));
    out["overBudget"] = std::move(over);
    if (s.startup) {
        out["startup"] = FrameJson(*s.startup);
        // The start-up was recorded as frame 0, a number that means nothing in the summary.
        out["startup"].erase("frame");
    }
    if (s.firstPresent) out["firstPresentClock"] = *s.firstPresent;
    // Start does not reset lastFrameEnd, so without frames it could hold an earlier run's time and
    // is left out.
    if (!s.frames.empty()) out["lastFrameClock"] = s.lastFrameEnd;
    return out;
}

// A difference between two readings is meaningful only when both are taken on the same thread.
double FrameStats::ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace engine
