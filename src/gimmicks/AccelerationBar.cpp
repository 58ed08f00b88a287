/*
 * Scales the body's velocity again on each stay callback, so the effect compounds: at a rate of
 * 1.1, ten callbacks in a row leave the piece about 2.6 times as fast.
 */
#include "src/gimmicks/AccelerationBar.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/TagName.h"

WIGDROP_COMPONENT(AccelerationBar);

void AccelerationBar::DeclareFields(engine::FieldList<AccelerationBar>& f) {
    f.Add("_accelerationRate", &AccelerationBar::_accelerationRate);
}

void AccelerationBar::OnCollisionStay2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    engine::Rigidbody2D* body = collision.rigidbody();
    if (!other || !body || !other->CompareTag(TagName::WIG)) return;
    body->SetVelocity(body->Velocity() * _accelerationRate);
}
