/*
 * Advances a raw factor each frame, wraps or ends it by style, and lets Sample shape it for the
 * subclass's OnUpdate. The component's enabled state is the play switch, so stopping keeps the
 * factor and playing again resumes from it.
 */
#include "engine/ui/UITweener.h"

#include <cmath>

#include "engine/core/Time.h"


namespace engine {

// Scenes start, reverse and rewind tweens from buttons and finish handlers.
WIGDROP_UI_METHOD(UITweener, PlayForward);
WIGDROP_UI_METHOD(UITweener, PlayReverse);
WIGDROP_UI_METHOD(UITweener, ResetToBeginning);
WIGDROP_UI_METHOD(UITweener, Toggle);

namespace {
UITweener* g_current = nullptr;

// Four parabolas that meet near 1 and dip to 0.75, 0.9375 and 0.984375 between, so the bounces
// come at the end of the range.
float BounceLogic(float v) {
    if (v < 0.363636f) return 7.5685f * v * v;
    if (v < 0.727272f) {
        v -= 0.545454f;
        return 7.5625f * v * v + 0.75f;
    }
    if (v < 0.90909f) {
        v -= 0.818181f;
        return 7.5625f * v * v + 0.9375f;
    }
    v -= 0.9545454f;
    return 7.5625f * v * v + 0.984375f;
}
} // namespace

UITweener* UITweener::Current() { return g_current; }

void UITweener::OnEnable() { _enabledFrame = Time::FrameCount(); }

void UITweener::Update() {
    // The delay is loaded at the first update, so it can still be set after Begin.
    if (!_started) {
        _started = true;
        _delayLeft = _delay;
    }
    if (Time::FrameCount() == _enabledFrame) {
        Sample(_factor, false);
        return;
    }
    float dt = _ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // Time beyond the delay goes to the tween: with 0.01 s left and a 0.016 s frame, 0.006 s
    // advances the factor.
    if (_delayLeft > 0.0f) {
        const float used = std::min(dt, _delayLeft);
        _delayLeft -= used;
        dt -= used;
        if (_delayLeft > 0.0f) return;
    }
    if (_duration <= 0.0f) {
        _factor = _direction > 0 ? 1.0f : 0.0f;
        if (_style == Style::Once) {
            Finish();
            return;
        }
    } else {
        _factor += static_cast<float>(_direction) * dt / _duration;
    }
    switch (_style) {
        case Style::Loop:
            // Floor wraps both directions: 1.25 becomes 0.25 and -0.25 becomes 0.75.
            if (_factor > 1.0f || _factor < 0.0f) _factor -= std::floor(_factor);
            break;
        case Style::PingPong:
            // Reflect at the ends; a long frame may carry past more than one turn.
            while (_factor > 1.0f || _factor < 0.0f) {
                // A factor of 2.4 reflects to -0.4, then 0.4; two turns leave the direction
                // unchanged.
                if (_factor > 1.0f) {
                    _factor = 2.0f - _factor;
                } else {
                    _factor = -_factor;
                }
                _direction = -_direction;
            }
            break;
        case Style::Once:
            if (_factor > 1.0f || _factor < 0.0f) {
                Finish();
                return;
            }
            break;
    }
    Sample(_factor, false);
}

void UITweener::Finish() {
    _factor = Mathf::Clamp01(_factor);
    Sample(_factor, true);
    // Disabled before the handlers run, so a handler can restart this tween without it being
    // switched off afterwards.
    SetEnabled(false);
    UITweener* before = g_current;
    g_current = this;
    EventDelegate::Execute(_onFinished);
    g_current = before;
}

void UITweener::Sample(float factor, bool isFinished) {
    float v = Mathf::Clamp01(factor);
    constexpr float PI = Mathf::PI;
    switch (_method) {
        case Method::Linear: break;
        case Method::EaseIn:
            v = 1.0f - std::sin(0.5f * PI * (1.0f - v));
            if (_steeperCurves) v *= v;
            break;
        case Method::EaseOut:
            v = std::sin(0.5f * PI * v);
            if (_steeperCurves) {
                v = 1.0f - v;
                v = 1.0f - v * v;
            }
            break;
        case Method::EaseInOut:
            v = v - std::sin(v * 2.0f * PI) / (2.0f * PI);
            if (_steeperCurves) {
                // Squares the distance to the nearer end, mirrored about the middle: 0.25 maps to
                // -0.5, then 0.75 after squaring, then 0.125.
                v = v * 2.0f - 1.0f;
                const float sign = v < 0.0f ? -1.0f : 1.0f;
                v = 1.0f - std::fabs(v);
                v = 1.0f - v * v;
                v = sign * v * 0.5f + 0.5f;
            }
            break;
        case Method::BounceIn: v = BounceLogic(v); break;
        case Method::BounceOut: v = 1.0f - BounceLogic(1.0f - v); break;
    }
    // The curve comes last and its result is not clamped, so it may overshoot.
    OnUpdate(_animationCurve.Evaluate(v), isFinished);
}

void UITweener::ResetToBeginning() {
    _started = false;
    _factor = _direction < 0 ? 1.0f : 0.0f;
    Sample(_factor, false);
}

// Keeps the factor and does not restart the delay, so a tween can turn round midway.
void UITweener::Play(bool forward) {
    _direction = forward ? 1 : -1;
    if (!Enabled()) {
        SetEnabled(true);
    }
    Sample(_factor, false);
}

void UITweener::Toggle() {
    // At factor 0 there is nothing to reverse, so it goes forward.
    if (_factor > 0.0f) {
        _direction = -_direction;
    } else {
        _direction = 1;
    }
    SetEnabled(true);
}

// Delay, time scale choice, steeper curves and group keep their earlier values when a component is
// reused.
void UITweener::PrepareBegin(float duration) {
    _started = false;
    _factor = 0.0f;
    _direction = 1;
    _duration = duration < 0.0f ? 0.0f : duration;
    _style = Style::Once;
    _method = Method::Linear;
    _animationCurve = AnimationCurve{};
    _onFinished.clear();
    if (Enabled()) {
        // An already enabled tween needs its frame stamped here to hold still for this frame.
        _enabledFrame = Time::FrameCount();
    } else {
        SetEnabled(true);
    }
}

void UITweener::FinishBegin() {
    if (_duration <= 0.0f) {
        // This path bypasses Finish, so no finish handlers run.
        Sample(1.0f, true);
        SetEnabled(false);
    }
}

} // namespace engine
