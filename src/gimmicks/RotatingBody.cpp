/*
 * Writes the configured angular velocity to the object's own rigid body each frame; without a body
 * it does nothing.
 */
#include "src/gimmicks/RotatingBody.h"

#include "engine/physics/Rigidbody2D.h"

WIGDROP_COMPONENT(RotatingBody);

void RotatingBody::DeclareFields(engine::FieldList<RotatingBody>& f) {
    f.Add("_angularVelocity", &RotatingBody::_angularVelocity);
}

void RotatingBody::Update() {
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody2D>()) body->SetAngularVelocity(_angularVelocity);
}
