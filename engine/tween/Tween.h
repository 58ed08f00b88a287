#pragma once
// A timed animation of the tween library: one loop of Duration() seconds after a delay,
// repeated `loops` times (-1: for ever, restarting or going back and forth), eased, driven by
// the game clock or (SetUpdate(true)) the unscaled clock. Tweens are shared objects: the
// library keeps the playing ones, callers keep handles as long as they like; a killed tween
// stays a valid, inactive object. A tween with a target object is killed when that object is
// destroyed. Playing tweens advance in the frames after the one in which they were made.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    enum class LoopType { Restart, Yoyo };
    using Callback = std::function<void()>;

    Tween();
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// True: unscaled time (runs while the game is paused); false (default): game time.
    Tween& SetUpdate(bool unscaled);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Killed when `target` is destroyed.
    Tween& SetTarget(GameObject* target);
    Tween& OnComplete(Callback fn);
    Tween& OnUpdate(Callback fn);
    Tween& OnKill(Callback fn);
    /// Whether a finished tween is killed (default true).
    Tween& SetAutoKill(bool autoKill);

    void Play() { _playing = true; }
    void Pause() { _playing = false; }
    /// Stops for good; with `complete` it first jumps to its end (and completes).
    void Kill(bool complete = false);
    /// Jumps to the end of the last loop (not for endless loops).
    void Complete();
    /// Back to the start, playing.
    void Restart();

    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && _playing && !_completed; }
    bool IsComplete() const { return _completed; }
    Ease GetEase() const { return _ease; }
    bool IsUnscaled() const { return _unscaled; }
    float Delay() const { return _delay; }
    int Loops() const { return _loops; }
    /// One loop, without the delay.
    virtual float Duration() const = 0;
    /// Delay plus all loops; negative for endless loops.
    float FullDuration() const;
    /// Seconds since it started, delay included.
    float Elapsed() const { return _elapsed; }
    GameObject* Target() const { return _target.Get(); }
    /// A target was set and is gone.
    bool TargetLost() const { return _hasTarget && !_target; }

    /// Moves the playhead forward by `dt` seconds (the library and sequences call this).
    void Advance(float dt);
    /// Puts the playhead at `time` seconds from the start (delay included) and renders.
    void GotoTime(float time);

protected:
    /// Shows the state `loopTime` seconds into one loop (0 to Duration()).
    virtual void Render(float loopTime) = 0;
    /// Whether anything inside lost its target (sequences check their items).
    virtual bool AnyTargetLost() const { return TargetLost(); }

    Ease _ease = Ease::OutQuad;

private:
    friend class Sequence;
    friend class TweenManager;

    float _delay = 0.0f;
    bool _unscaled = false;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ref<GameObject> _target;
    bool _hasTarget = false;
    bool _autoKill = true;
    Callback _onComplete;
    Callback _onUpdate;
    Callback _onKill;

    float _elapsed = 0.0f;
    bool _playing = true;
    bool _completed = false;
    bool _killed = false;
    bool _rendered = false;
    bool _inSequence = false;
    int64_t _createdFrame = 0;
};

} // namespace engine
