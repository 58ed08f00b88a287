/*
 * Adds up game time in Update and lets a tap through once the interval has passed, which restarts
 * the count.
 */
#include "src/audio/WigVibration.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "src/audio/CustomVibration.h"

WIGDROP_COMPONENT(WigVibration);

void WigVibration::Update() { _timer += engine::Time::DeltaTime(); }

void WigVibration::DoVibrate() {
    if (_timer < _interval) return;
    CustomVibration::Do(EVibrationType::VibrateSuperLight_Peek, false);
    // Time beyond the interval is dropped: with a 0.1 s interval and 0.04 s frames, taps come
    // every third frame.
    _timer = 0.0f;
}

void WigVibration::LongVibrate(float duration) { StartRoutine(LongVibrateRoutine(duration)); }

engine::Routine WigVibration::LongVibrateRoutine(float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        DoVibrate();
        co_await engine::WaitForFrames{1};
        elapsed += engine::Time::DeltaTime();
    }
}

void WigVibration::DumpState(nlohmann::json& out) const {
    out["_interval"] = _interval;
    out["_timer"] = _timer;
}
