#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float scale = 1.0f;
    int64_t frame = 0;
    int targetFps = 60;
};
Clock g_clock;
} // namespace

float Time::DeltaTime() { return g_clock.delta; }
float Time::UnscaledDeltaTime() { return g_clock.unscaledDelta; }
double Time::TimeSinceStart() { return g_clock.time; }
double Time::UnscaledTimeSinceStart() { return g_clock.unscaledTime; }
float Time::TimeScale() { return g_clock.scale; }
void Time::SetTimeScale(float scale) { g_clock.scale = std::max(0.0f, scale); }
int64_t Time::FrameCount() { return g_clock.frame; }
int Time::TargetFrameRate() { return g_clock.targetFps; }
void Time::SetTargetFrameRate(int fps) { g_clock.targetFps = fps; }

void Time::BeginFrame(float realElapsed) {
    const float clamped = std::clamp(realElapsed, 0.0f, MAX_DELTA);
    g_clock.unscaledDelta = clamped;
    g_clock.delta = clamped * g_clock.scale;
    g_clock.time += g_clock.delta;
    g_clock.unscaledTime += clamped;
    ++g_clock.frame;
}

void Time::Reset() { g_clock = Clock{}; }

} // namespace engine
