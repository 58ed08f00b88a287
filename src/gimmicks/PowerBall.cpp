/*
 * Catches a wig that enters its sensor, charges for a random time, then blasts the wig away and
 * destroys it. OnTriggerEnter2D stores the wig and sets _isMoving, which lets Update tremble the
 * ball and run the countdown; at zero Blast clears the flag and queues the delayed clean-up. The
 * wig is reported lost at the catch, well before it is destroyed.
 */
#include "src/gimmicks/PowerBall.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/TweenPosition.h"
#include "src/audio/SEManager.h"
#include "src/core/AudioName.h"
#include "src/core/ComponentExtentsion.h"
#include "src/game/Wig.h"
#include "src/game/WigFragment.h"
#include "src/gimmicks/ScreenShaker.h"

WIGDROP_COMPONENT(PowerBall);

void PowerBall::DeclareFields(engine::FieldList<PowerBall>& f) {
    f.Add("_hands", &PowerBall::_hands)
        .Add("_shockWave", &PowerBall::_shockWave)
        .Add("_beam", &PowerBall::_beam)
        .Add("_screenShaker", &PowerBall::_screenShaker)
        .Add("_shockWaveTimeMin", &PowerBall::_shockWaveTimeMin)
        .Add("_shockWaveTimeMax", &PowerBall::_shockWaveTimeMax);
}

void PowerBall::Awake() {
    if (engine::GameObject* o = _shockWave.Get()) o->SetActive(false);
    if (engine::GameObject* o = _beam.Get()) o->SetActive(false);
    _shockWaveTime = engine::Random::Range(_shockWaveTimeMin, _shockWaveTimeMax);
}

// Reaches direct children, not deeper ones. With solid set, their triggers become real obstacles
// that hold the wig; a false solid leaves the trigger setting as it is and does not turn them back
// into sensors.
void PowerBall::SetChildCollidersEnabled(bool enabled, bool solid) {
    for (engine::Transform* child : transform().Children()) {
        if (auto* collider = child->gameObject()->GetComponent<engine::Collider2D>()) {
            collider->SetEnabled(enabled);
            if (solid) collider->SetIsTrigger(false);
        }
    }
}

void PowerBall::SetHandTweens(bool enabled) {
    engine::GameObject* hands = _hands.Get();
    if (!hands) return;
    for (auto* tween : hands->GetComponentsInChildren<engine::TweenPosition>(true)) tween->SetEnabled(enabled);
}

void PowerBall::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    Wig* wig = other->gameObject()->GetComponentInParent<Wig>();
    if (!wig) return;
    // Every piece of a caught wig passes the sensor: the first one catches it, and the charge
    // is not started over (nor its hum layered) for the rest.
    if (_isMoving && _wig.Get() == wig) return;
    _wig = wig;
    wig->ReportLost("eaten");
    // The wig is already reported lost, so it must no longer count as the one to catch while it
    // sits in the ball.
    wig->SetNeedToNotice(false);
    SetChildCollidersEnabled(true, true);
    SetHandTweens(true);
    if (engine::GameObject* o = _shockWave.Get()) o->SetActive(true);
    _isMoving = true;
    if (SEManager* se = SEManager::Instance()) se->PlayLoop(AudioName::SE_AURA_LOOP);
}

void PowerBall::Update() {
    if (!_isMoving) return;
    // The angle is drawn afresh each frame and not added to the last one, so the ball shakes
    // around its upright position without drifting.
    _angle = engine::Random::Range(-TREMBLE_ANGLE, TREMBLE_ANGLE);
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody2D>()) body->MoveRotation(_angle);
    _shockWaveTime -= engine::Time::DeltaTime();
    if (_shockWaveTime > 0.0f) return;
    Blast();
}

void PowerBall::Blast() {
    // The colliders that held the wig go off before the force is applied, so they do not block its
    // way out.
    SetChildCollidersEnabled(false, false);
    if (engine::GameObject* o = _beam.Get()) o->SetActive(true);
    if (SEManager* se = SEManager::Instance()) {
        // The hum belongs to the charge; left alone the loop would go on for the rest of the game.
        se->StopSE(AudioName::SE_AURA_LOOP);
        se->PlaySE(AudioName::SE_ATTACK, 0.0f, 1.0f, 1.0f);
    }
    engine::Ref<ScreenShaker> shaker = _screenShaker;
    if (ScreenShaker* s = shaker.Get()) s->gameObject()->SetActive(true);
    // The routine holds its own reference and checks it again when the delay is over, as the
    // shaker may be gone by then.
    StartRoutine(ComponentExtentsion::DelayMethod(this, SHAKE_TIME, [shaker] {
        if (ScreenShaker* s = shaker.Get()) s->Stop();
    }));
    StartRoutine(ComponentExtentsion::DelayMethod(this, EFFECT_TIME, [this] {
        for (engine::GameObject* o : {_shockWave.Get(), _beam.Get()}) {
            if (!o) continue;
            for (auto* emitter : o->GetComponentsInChildren<engine::ParticleEmitter>(true)) emitter->SetLooping(false);
        }
        SetHandTweens(false);
    }));
    // A copy, so that the delayed destruction below hits this wig even if another catch has
    // changed _wig in the meantime.
    engine::Ref<Wig> wig = _wig;
    if (Wig* w = wig.Get()) {
        // The first fragment with a body stands for all of them; if none has one, the reference
        // mass leaves the force at BLAST_FORCE_Y.
        float pieceMass = REFERENCE_PIECE_MASS;
        for (const auto& ref : w->WigFragments()) {
            if (WigFragment* f = ref.Get()) {
                if (engine::Rigidbody2D* body = f->Body()) {
                    pieceMass = body->Mass();
                    break;
                }
            }
        }
        // Scaling by mass gives light and heavy wigs the same acceleration: pieces of half the
        // reference mass get half the force.
        w->AddForce({0.0f, BLAST_FORCE_Y * pieceMass / REFERENCE_PIECE_MASS});
        StartRoutine(ComponentExtentsion::DelayMethod(this, DESTROY_DELAY, [wig] {
            if (Wig* target = wig.Get()) target->DestroySelf();
        }));
    }
    // Stops the tremble and the countdown in Update, which would otherwise call Blast again on the
    // next frame.
    _isMoving = false;
}

void PowerBall::DumpState(nlohmann::json& out) const {
    out["isMoving"] = _isMoving;
    out["shockWaveTime"] = _shockWaveTime;
}
