/*
 * Keeps the game clock in one Clock state that Services makes on first use. BeginFrame advances it
 * once per call, and the other functions read or set single fields of it.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Services.h"

namespace engine {
namespace {
struct Clock final : Service {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float scale = 1.0f;
    int64_t frame = 0;
    int targetFps = 60;
};
Clock& TheClock() { return Services::Get<Clock>(); }
} // namespace

float Time::DeltaTime() { return TheClock().delta; }
float Time::UnscaledDeltaTime() { return TheClock().unscaledDelta; }
double Time::TimeSinceStart() { return TheClock().time; }
double Time::UnscaledTimeSinceStart() { return TheClock().unscaledTime; }
float Time::TimeScale() { return TheClock().scale; }
void Time::SetTimeScale(float scale) { TheClock().scale = std::max(0.0f, scale); }
int64_t Time::FrameCount() { return TheClock().frame; }
int Time::TargetFrameRate() { return TheClock().targetFps; }
void Time::SetTargetFrameRate(int fps) { TheClock().targetFps = fps; }

// The scale in force at this call shapes the whole frame; a later SetTimeScale shows from the next
// one. With 0.5 s elapsed and scale 2, unscaledDelta is 0.333 and delta 0.667.
void Time::BeginFrame(float realElapsed) {
    const float clamped = std::clamp(realElapsed, 0.0f, MAX_DELTA);
    TheClock().unscaledDelta = clamped;
    TheClock().delta = clamped * TheClock().scale;
    TheClock().time += TheClock().delta;
    TheClock().unscaledTime += clamped;
    ++TheClock().frame;
}

void Time::Reset() { TheClock() = Clock{}; }

} // namespace engine
