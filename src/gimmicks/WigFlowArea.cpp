/*
 * Gives an area a limited life and keeps track of the wigs it touched. Trigger entries fill
 * _wigList, Update counts _lifeSpan down, and the frame that reaches zero clears the motion of the
 * listed wigs and destroys the area.
 */
#include "src/gimmicks/WigFlowArea.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/game/Wig.h"

WIGDROP_COMPONENT(WigFlowArea);

void WigFlowArea::DeclareFields(engine::FieldList<WigFlowArea>& f) {
    f.Add("_lifeSpan", &WigFlowArea::_lifeSpan).Above(0, engine::FieldRule::MAX_SECONDS).Add("_variant", &WigFlowArea::_variant);
}

// A life of 3 with a variant of 0.5 ends up between 2.5 and 3.5.
void WigFlowArea::Awake() { _lifeSpan += engine::Random::Range(-_variant, _variant); }

void WigFlowArea::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    Wig* wig = other->gameObject()->GetComponentInParent<Wig>();
    if (!wig) return;
    // Several colliders can lead to the same wig, so its object is listed once.
    for (const auto& w : _wigList) {
        if (w.Get() == wig->gameObject()) return;
    }
    _wigList.emplace_back(wig->gameObject());
}

void WigFlowArea::Update() {
    // A life already at zero or below never triggers the ending.
    if (_lifeSpan <= 0.0f) return;
    _lifeSpan -= engine::Time::DeltaTime();
    if (_lifeSpan > 0.0f) return;
    for (const auto& w : _wigList) {
        engine::GameObject* wig = w.Get();
        // A listed wig may be gone by now.
        if (!wig) continue;
        for (engine::Rigidbody2D* body : wig->GetComponentsInChildren<engine::Rigidbody2D>()) {
            body->SetVelocity({});
            body->SetAngularVelocity(0.0f);
        }
    }
    engine::Runtime::Current().Destroy(gameObject());
}
