/*
 * Counts a short life down and then bursts the wig once. Burst strips each piece of its hinge and
 * its WigFragment, throws it in a random direction and sets it to vanish later, summing the
 * positions on the way so that the effect can be placed at their centre.
 */
#include "src/gimmicks/ExplodeWig.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"
#include "src/audio/SEManager.h"
#include "src/core/AudioName.h"
#include "src/game/Wig.h"
#include "src/game/WigFragment.h"

WIGDROP_COMPONENT(ExplodeWig);

void ExplodeWig::DeclareFields(engine::FieldList<ExplodeWig>& f) {
    f.Add("_effect", &ExplodeWig::_effect).Add("_lifeTime", &ExplodeWig::_lifeTime);
}

void ExplodeWig::Update() {
    // Once the life has run out this test blocks a second burst; a life of 0 or less set in
    // content means no burst at all.
    if (_lifeTime <= 0.0f) return;
    _lifeTime -= engine::Time::DeltaTime();
    if (_lifeTime <= 0.0f) Burst();
}

void ExplodeWig::Burst() {
    if (SEManager* se = SEManager::Instance()) se->PlaySE(AudioName::SE_EXPLO_M, 0.0f, 1.0f, 1.0f);
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::Vector3 sum;
    int count = 0;
    for (engine::Rigidbody2D* body : gameObject()->GetComponentsInChildren<engine::Rigidbody2D>()) {
        engine::GameObject* piece = body->gameObject();
        if (auto* joint = piece->GetComponent<engine::HingeJoint2D>()) runtime.Destroy(joint);
        // Once burst, the pieces are debris, not hair: one that flies into the bottom line must
        // not end the game before the real wig has even come.
        if (auto* fragment = piece->GetComponent<WigFragment>()) runtime.Destroy(fragment);
        // Each axis is drawn on its own, so a piece can reach about 28 units per second on a
        // diagonal (20 * 1.414).
        const float a = engine::Random::Range(-SCATTER_SPEED, SCATTER_SPEED);
        const float b = engine::Random::Range(-SCATTER_SPEED, SCATTER_SPEED);
        body->SetVelocity({a, b});
        body->SetAngularVelocity(engine::Random::Range(-SCATTER_SPEED, SCATTER_SPEED));
        runtime.Destroy(piece, PIECE_LIFE);
        sum += piece->transform().Position();
        ++count;
    }
    engine::GameObject* effect = _effect.Get();
    if (!effect) return;
    // Pieces at x = 1, 2 and 6 put the effect at x = 3. With no pieces the division is skipped and
    // the effect stays where it was.
    if (count > 0) effect->transform().SetPosition(sum / static_cast<float>(count));
    effect->SetActive(true);
    // An effect shown a second time starts its burst again.
    if (auto* emitter = effect->GetComponent<engine::ParticleEmitter>()) emitter->Play();
}
