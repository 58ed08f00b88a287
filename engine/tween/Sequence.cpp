/*
 * Lays tweens and callbacks out on one timeline and plays them from a single playhead. The
 * building calls place items at a start time and grow _duration, which is the length of one loop.
 * Render bends the loop time by the sequence's ease, puts each item at its own local time through
 * GotoTime, then fires the callbacks that have been reached. Adopted tweens are driven from here
 * and no longer by the TweenManager.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// A linear ease keeps the timeline in real seconds; the default inherited from Tween is OutQuad.
Sequence::Sequence() { _ease = Ease::Linear; }

bool Sequence::Adopt(const std::shared_ptr<Tween>& tween) {
    if (!tween || tween.get() == this) {
        Log::Error("a sequence cannot take an empty tween or itself");
        return false;
    }
    if (tween->_inSequence || tween->_killed) {
        Log::Error("a tween that is in a sequence or killed cannot join another sequence");
        return false;
    }
    // An endless tween reports a full duration of -1, which would pull the end of the timeline
    // backwards.
    if (tween->_loops < 0) {
        Log::Error("a tween with endless loops cannot go into a sequence");
        return false;
    }
    // The flag makes the manager skip and drop the tween, and stops it from killing itself on
    // completion.
    tween->_inSequence = true;
    return true;
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
    if (!Adopt(tween)) return *this;
    // Must be stored before _duration grows, as Join starts at this time. After appending 0.5 s
    // and joining 0.8 s the length is 0.8, and the next Append starts there. The tween's length is
    // read now, so its delay and loops should be set before it is added.
    _lastAppendStart = _duration;
    _items.push_back({tween, _duration});
    _duration += tween->FullDuration();
    return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
    if (!Adopt(tween)) return *this;
    _items.push_back({tween, _lastAppendStart});
    _duration = std::max(_duration, _lastAppendStart + tween->FullDuration());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const std::shared_ptr<Tween>& tween) {
    if (!Adopt(tween)) return *this;
    const float at = std::max(0.0f, atSeconds);
    _items.push_back({tween, at});
    _duration = std::max(_duration, at + tween->FullDuration());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A Join after an interval starts together with the interval, not after it.
    _lastAppendStart = _duration;
    _duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) {
    _cues.push_back({_duration, std::move(fn), false});
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback fn) {
    const float at = std::max(0.0f, atSeconds);
    _cues.push_back({at, std::move(fn), false});
    // Stable, so callbacks at the same time run in the order they were added.
    std::stable_sort(_cues.begin(), _cues.end(), [](const Cue& a, const Cue& b) { return a.at < b.at; });
    _duration = std::max(_duration, at);
    return *this;
}

bool Sequence::AnyTargetLost() const {
    if (TargetLost()) return true;
    for (const Item& i : _items) {
        // The call is virtual, so nested sequences check their own items too.
        if (i.tween->AnyTargetLost()) return true;
    }
    return false;
}

void Sequence::Render(float loopTime) {
    const float d = _duration;
    const float t = d > 0.0f ? EvaluateEase(_ease, loopTime / d) * d : 0.0f;
    // A new loop from the start calls its callbacks again.
    if (t < _lastTime) {
        for (Cue& c : _cues) {
            if (c.at > t) c.fired = false;
        }
    }
    _lastTime = t;
    for (Item& item : _items) {
        Tween& tw = *item.tween;
        if (t < item.start && !tw._rendered) continue;  // not reached yet: its start is read later
        const float full = tw.FullDuration();
        // The clamp holds a passed item at its end: one that starts at 1 s and lasts 0.5 s gets
        // 0.5 when t is 2.
        tw.GotoTime(std::clamp(t - item.start, 0.0f, full));
        if (_killed) return;
    }
    // Indexed, with the callback copied before the call, because a callback may add cues to this
    // sequence and move the vector's storage. The fired flag is set first so that a nested render
    // does not call it again.
    for (size_t i = 0; i < _cues.size(); ++i) {
        if (_cues[i].fired || t < _cues[i].at) continue;
        _cues[i].fired = true;
        const Callback fn = _cues[i].fn;
        if (fn) {
            try {
                fn();
            } catch (const std::exception& e) {
                Log::Error(std::string("exception in a sequence callback: ") + e.what());
            } catch (...) {
                Log::Error("exception in a sequence callback");
            }
        }
        if (_killed) return;
    }
}

} // namespace engine
