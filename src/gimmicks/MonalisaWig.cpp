/*
 * Freezes all the wigs below it, then lets one go when a countdown runs out. Awake draws the hold
 * time and fills the list that Update later picks from.
 */
#include "src/gimmicks/MonalisaWig.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/game/Wig.h"

WIGDROP_COMPONENT(MonalisaWig);

namespace {
// Bodies under `root` held still (kinematic, colliders off) or set free.
void SetHeld(engine::GameObject* root, bool held) {
    for (engine::Rigidbody2D* body : root->GetComponentsInChildren<engine::Rigidbody2D>()) {
        body->SetIsKinematic(held);
        // A collider is switched when it sits on the same object as a body; one on an object
        // without a body stays as it is.
        if (auto* collider = body->gameObject()->GetComponent<engine::Collider2D>()) collider->SetEnabled(!held);
    }
}
} // namespace

void MonalisaWig::DeclareFields(engine::FieldList<MonalisaWig>& f) {
    f.Add("_grapLimitMin", &MonalisaWig::_grapLimitMin).Add("_grapLimitMax", &MonalisaWig::_grapLimitMax);
}

void MonalisaWig::Awake() {
    _grapLimit = engine::Random::Range(_grapLimitMin, _grapLimitMax);
    SetHeld(gameObject(), true);
    for (Wig* wig : gameObject()->GetComponentsInChildren<Wig>()) {
        _wigList.emplace_back(wig);
        wig->SetNeedToNotice(false);
    }
}

void MonalisaWig::Update() {
    if (_grapLimit <= 0.0f) return;
    _grapLimit -= engine::Time::DeltaTime();
    // The countdown crosses zero once, and the first check then stops later frames, so there is a
    // single draw: if the drawn wig is already gone, no other is released.
    if (_grapLimit > 0.0f) return;
    if (_wigList.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(_wigList.size()));
    Wig* wig = _wigList[static_cast<size_t>(index)].Get();
    if (!wig) return;
    wig->SetNeedToNotice(true);
    SetHeld(wig->gameObject(), false);
}
