#include "src/gimmicks/Scissors.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/TweenRotation.h"
#include "src/audio/SEManager.h"
#include "src/core/AudioName.h"
#include "src/game/Spawner.h"
#include "src/game/Wig.h"
#include "src/gimmicks/HazardContact.h"

WIGDROP_COMPONENT(Scissors);

using engine::GameObject;
using engine::Rigidbody2D;

void Scissors::DeclareFields(engine::FieldList<Scissors>& f) {
    f.Add("_leftScissor", &Scissors::_leftScissor)
        .Add("_rightScissor", &Scissors::_rightScissor)
        .Add("_wigSpawn", &Scissors::_wigSpawn)
        .Add("_cuttingNumMin", &Scissors::_cuttingNumMin)
        .Add("_cuttingNumMax", &Scissors::_cuttingNumMax);
}

void Scissors::Awake() { _cuttingNum = engine::Random::Range(_cuttingNumMin, _cuttingNumMax); }

void Scissors::OnTriggerEnter2D(engine::Collider2D* other) {
    // Contacts of one physics step arrive together, so a broken pair may still hear from it.
    if (_broken || !other) return;
    GameObject* piece = other->gameObject();
    Wig* wig = piece->GetComponentInParent<Wig>();
    if (!wig) return;
    for (const auto& met : _metWigs) {
        if (met.Get() == wig) return;
    }
    _metWigs.emplace_back(wig);
    --_cuttingNum;
    // A count drawn as 0 or less never comes to exactly 0: such blades cut every wig.
    if (_cuttingNum == 0) {
        Break();
    } else {
        Cut(wig, piece);
    }
}

void Scissors::Break() {
    _broken = true;
    engine::Runtime& runtime = engine::Runtime::Current();
    if (GameObject* spawn = _wigSpawn.Get()) {
        // Gone just after the wig it is about to drop, so that wig is the last one.
        const Spawner* spawner = spawn->GetComponent<Spawner>();
        runtime.Destroy(spawn, (spawner ? spawner->SpawnDelay() : 0.0f) + SPAWNER_GRACE);
    }
    if (engine::Collider2D* own = gameObject()->GetComponent<engine::Collider2D>()) own->SetEnabled(false);
    const struct {
        GameObject* blade;
        float side;
    } blades[] = {{_leftScissor.Get(), -1.0f}, {_rightScissor.Get(), 1.0f}};
    for (const auto& [blade, side] : blades) {
        if (!blade) continue;
        if (auto* tween = blade->GetComponent<engine::TweenRotation>()) tween->SetEnabled(false);
        Rigidbody2D* body = blade->GetComponent<Rigidbody2D>();
        if (!body) continue;
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->AddTorque(side * BREAK_TORQUE);
        body->AddForce({side * BREAK_FORCE, BREAK_FORCE});
    }
    if (SEManager* se = SEManager::Instance()) se->PlaySE(AudioName::SE_CUT2, 0.0f, 1.0f, 1.0f);
}

void Scissors::Cut(Wig* wig, GameObject* piece) {
    wig->ReportLost("cut");
    wig->SetNeedToNotice(false);
    // The chain parts where the blades met it.
    if (auto* hinge = piece->GetComponent<engine::HingeJoint2D>()) hinge->SetEnabled(false);
    HazardContact::SetCollidersEnabled(wig->gameObject(), false);
    const float wigX = wig->transform().Position().x;
    for (Rigidbody2D* body : wig->gameObject()->GetComponentsInChildren<Rigidbody2D>()) {
        const float x = body->transform().Position().x;
        // The forces are sized for pieces of unit mass, the torques for a unit of rotational
        // inertia; ours are far lighter and smaller.
        body->AddForce(engine::Vector2{(x - wigX) * CUT_SPREAD_FORCE, CUT_LIFT_FORCE} * body->Mass());
        body->AddTorque(engine::Random::Range(-CUT_TORQUE, CUT_TORQUE) * body->Inertia());
    }
    if (SEManager* se = SEManager::Instance()) se->PlaySE(AudioName::SE_CUT, 0.0f, 1.0f, 1.0f);
}
