/*
 * Awake collects the bodies and makes them kinematic so that they wait in place, Update counts the
 * delay down, and GoOff releases and throws them in one go. The delay staying at zero or below
 * afterwards is what keeps the cracker from going off twice.
 */
#include "src/gimmicks/Cracker.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/TweenPosition.h"
#include "src/audio/SEManager.h"
#include "src/core/AudioName.h"

WIGDROP_COMPONENT(Cracker);

void Cracker::DeclareFields(engine::FieldList<Cracker>& f) {
    f.Add("_paperEffect", &Cracker::_paperEffect)
        .Add("_isRight", &Cracker::_isRight)
        .Add("_tweenPostion", &Cracker::_tweenPostion)
        .Add("_delay", &Cracker::_delay);
}

void Cracker::Awake() {
    // Emptied first so that a repeated Awake cannot list a body twice, which would throw it with
    // double force.
    _bodyList.clear();
    for (engine::Rigidbody2D* body : gameObject()->GetComponentsInChildren<engine::Rigidbody2D>()) {
        body->SetIsKinematic(true);
        _bodyList.emplace_back(body);
    }
}

void Cracker::Update() {
    if (_delay <= 0.0f) return;
    _delay -= engine::Time::DeltaTime();
    if (_delay <= 0.0f) GoOff();
}

void Cracker::GoOff() {
    if (engine::GameObject* effect = _paperEffect.Get()) effect->SetActive(true);
    for (const auto& ref : _bodyList) {
        engine::Rigidbody2D* body = ref.Get();
        if (!body) continue;
        // Has to precede the force and the torque, which would not move a kinematic body.
        body->SetIsKinematic(false);
        // The spin is mirrored along with the throw: a right-hand cracker uses a force of (-500,
        // 2300) with torque 100, the other (500, 2300) with torque -100.
        if (_isRight) {
            body->AddForce({-THROW_FORCE_X, THROW_FORCE_Y});
            body->AddTorque(THROW_TORQUE);
        } else {
            body->AddForce({THROW_FORCE_X, THROW_FORCE_Y});
            body->AddTorque(-THROW_TORQUE);
        }
    }
    if (engine::TweenPosition* tween = _tweenPostion.Get()) {
        tween->SetEnabled(true);
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    if (SEManager* se = SEManager::Instance()) se->PlaySE(AudioName::SE_CRACKER, 0.0f, 1.0f, 1.0f);
}

void Cracker::DumpState(nlohmann::json& out) const {
    out["delay"] = _delay;
    out["bodies"] = _bodyList.size();
}
