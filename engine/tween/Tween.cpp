/*
 * Holds the playhead shared by all kinds of tween and turns a time into a loop and a position
 * within it. Advance, Restart, Complete and a completing Kill all go through GotoTime, which
 * checks the targets, works out the loop, calls the derived Render and then the user callbacks. A
 * killed tween ignores all of these calls, so a finished tween can only be replayed if auto-kill
 * was turned off.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
/// A throwing user callback is reported; the tween goes on.
void Call(const Tween::Callback& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("exception in a tween's ") + what + " callback: " + e.what());
    } catch (...) {
        Log::Error(std::string("exception in a tween's ") + what + " callback");
    }
}
} // namespace

// The manager compares this frame with the current one to leave a new tween alone until the next
// frame.
Tween::Tween() : _createdFrame(Time::FrameCount()) {}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    _delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
    _unscaled = unscaled;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1, meaning endless, and 0 becomes 1, so finite tweens have at
    // least one loop.
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
    return *this;
}
Tween& Tween::SetTarget(GameObject* target) {
    _target = target;
    // The Ref is empty both when no target was set and when it was destroyed; this flag tells the
    // two apart.
    _hasTarget = target != nullptr;
    return *this;
}
Tween& Tween::OnComplete(Callback fn) {
    _onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
    _onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(Callback fn) {
    _onKill = std::move(fn);
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return *this;
}

float Tween::FullDuration() const {
    if (_loops < 0) return -1.0f;
    // A delay of 0.5 s and three loops of 2 s give 6.5.
    return _delay + Duration() * static_cast<float>(_loops);
}

void Tween::Kill(bool complete) {
    if (_killed) return;
    // The jump comes before _killed is set, since GotoTime does nothing on a killed tween. Endless
    // loops have no end to jump to.
    if (complete && _loops >= 0) GotoTime(FullDuration());
    _killed = true;
    Call(_onKill, "kill");
}

void Tween::Complete() {
    if (_killed || _loops < 0) return;
    GotoTime(FullDuration());
}

void Tween::Restart() {
    if (_killed) return;
    // Cleared so that Advance moves the tween again. Time 0 lies before the delay, which is waited
    // out once more.
    _completed = false;
    _playing = true;
    GotoTime(0.0f);
}

void Tween::Advance(float dt) {
    if (_killed || !_playing || _completed) return;
    GotoTime(_elapsed + dt);
}

// With a duration of 2 s, three loops and no delay, time 2.5 falls in loop 1 at 0.5 s; Yoyo
// mirrors that to 1.5 s.
void Tween::GotoTime(float time) {
    if (_killed) return;
    if (AnyTargetLost()) {
        Kill();
        return;
    }
    _elapsed = time < 0.0f ? 0.0f : time;
    float t = _elapsed - _delay;
    if (t < 0.0f) {
        // Still waiting: once shown, it stands at its start.
        if (_rendered) Render(0.0f);
        _completed = false;
        return;
    }
    const float d = Duration();
    bool done = false;
    int loop = 0;
    float local = 0.0f;
    if (_loops < 0) {
        loop = d > 0.0f ? static_cast<int>(std::floor(t / d)) : 0;
        local = d > 0.0f ? t - static_cast<float>(loop) * d : 0.0f;
    } else {
        const float total = d * static_cast<float>(_loops);
        if (t >= total) {
            done = true;
            // The end belongs to the last loop at its full length, not to a further loop at 0. A
            // Yoyo tween of two loops therefore ends back at its start.
            loop = _loops - 1;
            local = d;
        } else {
            loop = d > 0.0f ? static_cast<int>(std::floor(t / d)) : 0;
            local = t - static_cast<float>(loop) * d;
        }
    }
    if (_loopType == LoopType::Yoyo && (loop % 2) == 1) local = d - local;
    _rendered = true;
    Render(local);
    // Render can run user code that kills this tween.
    if (_killed) return;
    Call(_onUpdate, "update");
    // Completion is reported only on the change to done, as a sequence keeps putting passed items
    // at their end.
    const bool wasCompleted = _completed;
    _completed = done;
    if (done && !wasCompleted) {
        Call(_onComplete, "complete");
        // Inside a sequence the tween must stay alive to be rendered again in later loops.
        if (_autoKill && !_inSequence) Kill();
    }
}

} // namespace engine
