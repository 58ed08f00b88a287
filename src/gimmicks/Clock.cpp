/*
 * Awake draws the turning time and freezes the wig found on each hand. Update then turns the
 * hands, which carry the wigs as their children, until the time runs out, and frees one wig
 * through the same ChangeWigState that froze it. The remaining time is also the state of the
 * clock: at zero or below nothing more happens.
 */
#include "src/gimmicks/Clock.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/ProbabilityCalclator.h"
#include "src/core/RotationExtension.h"
#include "src/game/Wig.h"

WIGDROP_COMPONENT(Clock);

void Clock::DeclareFields(engine::FieldList<Clock>& f) {
    f.Add("_hourHand", &Clock::_hourHand)
        .Add("_minuteHand", &Clock::_minuteHand)
        .Add("_rotationSpeed", &Clock::_rotationSpeed)
        .Add("_rotationTimeMin", &Clock::_rotationTimeMin)
        .Add("_rotationTimeMax", &Clock::_rotationTimeMax);
}

void Clock::ChangeWigState(Wig* wig, bool enabled) {
    if (!wig) return;
    wig->SetNeedToNotice(enabled);
    // Inactive pieces are included: a piece shown later must not wake up loose on a frozen wig.
    for (engine::Rigidbody2D* body : wig->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>(true)) {
        body->SetIsKinematic(!enabled);
        if (!enabled) {
            // Cleared on freezing because a kinematic body would go on drifting at its old speed
            // and slide off the hand.
            body->SetVelocity({0.0f, 0.0f});
            body->SetAngularVelocity(0.0f);
        }
    }
    for (engine::Collider2D* collider : wig->gameObject()->GetComponentsInChildren<engine::Collider2D>(true)) {
        collider->SetEnabled(enabled);
    }
}

Wig* Clock::WigOn(engine::GameObject* hand) {
    // The wig must be the hand's first child, as later children are not searched. A missing or
    // empty hand gives null, which ChangeWigState accepts.
    if (!hand || hand->transform().ChildCount() == 0) return nullptr;
    return hand->transform().GetChild(0)->gameObject()->GetComponent<Wig>();
}

Wig* Clock::HourWig() const { return WigOn(_hourHand.Get()); }
Wig* Clock::MinuteWig() const { return WigOn(_minuteHand.Get()); }

void Clock::Awake() {
    _rotationTime = engine::Random::Range(_rotationTimeMin, _rotationTimeMax);
    ChangeWigState(HourWig(), false);
    ChangeWigState(MinuteWig(), false);
}

void Clock::Update() {
    if (_rotationTime <= 0.0f) return;
    const float a = _rotationSpeed * engine::Time::DeltaTime();
    if (engine::GameObject* minute = _minuteHand.Get()) {
        RotationExtension::rotationZ(minute->transform(), minute->transform().EulerAngles().z + a);
    }
    if (engine::GameObject* hour = _hourHand.Get()) {
        // At a rotation speed of 120 the minute hand turns 120 degrees a second and the hour hand
        // 2.
        RotationExtension::rotationZ(hour->transform(), hour->transform().EulerAngles().z + a * HOUR_HAND_RATIO);
    }
    _rotationTime -= engine::Time::DeltaTime();
    if (_rotationTime > 0.0f) return;
    // Reached once, in the frame where the time crosses zero, since the guard at the top stops
    // later frames.
    ChangeWigState(ProbabilityCalclator::DetectFromPercent(50) ? HourWig() : MinuteWig(), true);
}

void Clock::DumpState(nlohmann::json& out) const { out["rotationTime"] = _rotationTime; }
