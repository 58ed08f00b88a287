/*
 * Counts a delay down once, then turns an effector off and makes the collider beside it solid.
 */
#include "src/gimmicks/EffectorToDisable.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Effector2D.h"

WIGDROP_COMPONENT(EffectorToDisable);

void EffectorToDisable::DeclareFields(engine::FieldList<EffectorToDisable>& f) {
    f.Add("_delay", &EffectorToDisable::_delay).Add("_effector", &EffectorToDisable::_effector);
}

void EffectorToDisable::Update() {
    // Zero or less means done, so a delay of 0 in content leaves the effector running for good.
    if (_delay <= 0.0f) return;
    _delay -= engine::Time::DeltaTime();
    if (_delay > 0.0f) return;
    engine::Effector2D* effector = _effector.Get();
    if (!effector) effector = gameObject()->GetComponent<engine::Effector2D>();
    if (effector) effector->SetEnabled(false);
    // The collider is taken from the effector's object, which may not be this one.
    engine::GameObject* owner = effector ? effector->gameObject() : gameObject();
    if (auto* collider = owner->GetComponent<engine::Collider2D>()) {
        collider->SetUsedByEffector(false);
        collider->SetIsTrigger(false);
    }
}
