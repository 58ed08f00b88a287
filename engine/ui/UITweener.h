#pragma once
// The base of the toolkit's tweens: a factor runs from 0 to 1 over `duration` seconds after a
// start delay, shaped by the method and the animation curve, and each subclass maps it to a
// value (position, scale, alpha, rotation, colour) between its from and to. An enabled tweener
// plays; it finishes (style Once) by disabling itself and calling its finish handlers. Loop
// starts over; PingPong turns at each end and never finishes.
//
// Timing: a tweener advances in the frames after the one in which it was enabled, by the
// unscaled frame time (ignoreTimeScale, the default, so it runs in a paused game) or by the
// game's frame time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/EventDelegate.h"

namespace engine {

template <class C>
class FieldList;

class UITweener : public Component {
public:
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };

    template <class C>
    static void DeclareTweenerFields(FieldList<C>& f) {
        f.AddEnum("method", static_cast<Method C::*>(&UITweener::_method),
                  {{"Linear", 0}, {"EaseIn", 1}, {"EaseOut", 2}, {"EaseInOut", 3}, {"BounceIn", 4}, {"BounceOut", 5}})
            .AddEnum("style", static_cast<Style C::*>(&UITweener::_style), {{"Once", 0}, {"Loop", 1}, {"PingPong", 2}})
            .Add("animationCurve", static_cast<AnimationCurve C::*>(&UITweener::_animationCurve))
            .Add("ignoreTimeScale", static_cast<bool C::*>(&UITweener::_ignoreTimeScale))
            .Add("delay", static_cast<float C::*>(&UITweener::_delay))
            .Add("duration", static_cast<float C::*>(&UITweener::_duration))
            .Add("steeperCurves", static_cast<bool C::*>(&UITweener::_steeperCurves))
            .Add("tweenGroup", static_cast<int C::*>(&UITweener::_tweenGroup))
            .Add("onFinished", static_cast<std::vector<EventDelegate> C::*>(&UITweener::_onFinished));
    }

    void OnEnable() override;
    void Update() override;

    /// The tweener whose finish handlers are running (null otherwise).
    static UITweener* Current();

    Method GetMethod() const { return _method; }
    void SetMethod(Method m) { _method = m; }
    Style GetStyle() const { return _style; }
    void SetStyle(Style s) { _style = s; }
    const AnimationCurve& Curve() const { return _animationCurve; }
    void SetCurve(AnimationCurve curve) { _animationCurve = std::move(curve); }
    bool IgnoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }
    float Delay() const { return _delay; }
    void SetDelay(float seconds) { _delay = seconds < 0.0f ? 0.0f : seconds; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds < 0.0f ? 0.0f : seconds; }
    int TweenGroup() const { return _tweenGroup; }
    /// Raw progress 0-1 (before method and curve).
    float TweenFactor() const { return _factor; }
    void SetTweenFactor(float factor) { _factor = Mathf::Clamp01(factor); }
    /// +1 playing forward, -1 in reverse.
    int Direction() const { return _direction; }

    std::vector<EventDelegate>& OnFinished() { return _onFinished; }
    /// Makes `handler` the only finish handler.
    void SetOnFinished(EventDelegate handler) { EventDelegate::Set(_onFinished, std::move(handler)); }
    void AddOnFinished(EventDelegate handler) { EventDelegate::Add(_onFinished, std::move(handler)); }

    /// Applies the value at `factor` (0-1); `isFinished` on the last sample.
    void Sample(float factor, bool isFinished);
    /// Back to the start of the current direction (factor 0 forward, 1 reversed); the delay
    /// counts again.
    void ResetToBeginning();
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Sets the direction and enables (plays from where it stands).
    void Play(bool forward);
    void Toggle();

    /// Copy the current value into from / to.
    virtual void SetStartToCurrentValue() = 0;
    virtual void SetEndToCurrentValue() = 0;

    /// Gets or adds a T on `object`, from the start, lasting `duration`, style Once, linear,
    /// without finish handlers, and plays it.
    template <class T>
    static T* Begin(GameObject* object, float duration) {
        if (!object) return nullptr;
        T* t = object->GetComponent<T>();
        if (!t) t = object->AddComponent<T>();
        t->PrepareBegin(duration);
        return t;
    }

protected:
    /// Maps the shaped factor (curve value, may leave 0-1) to the subclass's value.
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    void PrepareBegin(float duration);
    /// After Begin has set from and to: a zero duration jumps to the end at once.
    void FinishBegin();

private:
    void Finish();

    Method _method = Method::Linear;
    Style _style = Style::Once;
    AnimationCurve _animationCurve;
    bool _ignoreTimeScale = true;
    float _delay = 0.0f;
    float _duration = 1.0f;
    bool _steeperCurves = false;
    int _tweenGroup = 0;
    std::vector<EventDelegate> _onFinished;

    float _factor = 0.0f;
    int _direction = 1;
    bool _started = false;
    float _delayLeft = 0.0f;
    int64_t _enabledFrame = -1;
};

} // namespace engine
