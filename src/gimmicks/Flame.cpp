/*
 * Follows a hair piece and, each time the burn timer runs out, destroys it and moves to the body
 * its hinge was connected to. `_target` and `_burnNum` steer this: without a target Update does
 * nothing, and at a count of zero the flame still follows but burns no more. The sound runs beside
 * this, from Start to OnDestroy.
 */
#include "src/gimmicks/Flame.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/audio/SEManager.h"
#include "src/core/AudioName.h"
#include "src/core/ComponentExtentsion.h"

WIGDROP_COMPONENT(Flame);

namespace {
// Lerp between two angles in degrees the short way round.
float LerpAngle(float from, float to, float t) {
    // From 350 to 10 the difference is -340, which becomes +20, so half way gives 360 and not 180.
    // The result is not wrapped back into 0 to 360.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta * t;
}
} // namespace

Flame::Flame() : _sound(AudioName::SE_FIRE_LOOP) {}

void Flame::DeclareFields(engine::FieldList<Flame>& f) {
    // The range keeps `_burnNum` from being negative, because Update stops burning at exactly
    // zero.
    f.Add("_target", &Flame::_target)
        .Add("_burnSpan", &Flame::_burnSpan)
        .Above(0, engine::FieldRule::MAX_SECONDS)
        .Add("_burnNum", &Flame::_burnNum)
        .Range(0, 1000);
}

void Flame::Awake() { _burnLimit = _burnSpan; }

void Flame::Start() {
    if (SEManager* se = SEManager::Instance()) se->PlaySE(AudioName::SE_FIRE, 0.0f, 1.0f, 1.0f);
    _sound.Subscribe();
    StartRoutine(ComponentExtentsion::DelayMethod(this, LOOP_DELAY, [this] { _sound.Play(); }));
}

void Flame::OnDestroy() { _sound.Release(); }

void Flame::Update() {
    if (!_target) return;  // the piece went some other way (cut, fallen): nothing left to burn
    Follow();
    _burnLimit -= engine::Time::DeltaTime();
    if (_burnLimit > 0.0f || _burnNum == 0) return;
    BurnTarget();
}

void Flame::Follow() {
    engine::Transform& own = transform();
    const engine::Transform& target = _target->transform();
    const engine::Vector3 from = own.Position();
    const engine::Vector3 to = target.Position();
    const float distance = (to - from).Magnitude();
    // The rate applies per Update, not per second: from a distance of 1.0 the first step leaves
    // 0.1, and the next, at the soft rate, 0.08.
    const float t = distance > CATCH_UP_DISTANCE ? CATCH_UP_RATE : CLING_RATE;
    own.SetPosition(from + (to - from) * t);
    const float angle = LerpAngle(own.EulerAngles().z, target.EulerAngles().z, t);
    own.SetEulerAngles({0.0f, 0.0f, angle});
}

void Flame::BurnTarget() {
    engine::GameObject* burnt = _target.Get();
    engine::HingeJoint2D* hinge = burnt->GetComponent<engine::HingeJoint2D>();
    // The next piece is read from the hinge before the burnt one, which owns that hinge, is
    // destroyed.
    engine::Rigidbody2D* next = hinge ? hinge->ConnectedBody() : nullptr;
    engine::Runtime::Current().Destroy(burnt);
    --_burnNum;
    // At the end of the chain this becomes null, and Update stops at its first line.
    _target = next ? next->gameObject() : nullptr;
    if (engine::GameObject* t = _target.Get()) {
        // Limits of zero on both sides leave the hinge no room to swing.
        if (auto* nextHinge = t->GetComponent<engine::HingeJoint2D>()) nextHinge->SetLimits({0.0f, 0.0f});
    }
    _burnLimit = _burnSpan;
}

void Flame::DumpState(nlohmann::json& out) const {
    out["burnNum"] = _burnNum;
    out["burnLimit"] = _burnLimit;
    out["hasTarget"] = static_cast<bool>(_target);
}
