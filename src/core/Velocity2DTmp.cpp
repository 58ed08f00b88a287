/*
 * Takes a snapshot of a 2D body's motion and declares both values as named component fields.
 */
#include "src/core/Velocity2DTmp.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Rigidbody2D.h"

WIGDROP_COMPONENT(Velocity2DTmp);

void Velocity2DTmp::DeclareFields(engine::FieldList<Velocity2DTmp>& f) {
    f.Add("_angularVelocity", &Velocity2DTmp::_angularVelocity);
    f.Add("_velocity", &Velocity2DTmp::_velocity);
}

void Velocity2DTmp::Set(const engine::Rigidbody2D* body) {
    // Without a body the previous snapshot stays; it is not reset to zero.
    if (!body) return;
    _angularVelocity = body->AngularVelocity();
    _velocity = body->Velocity();
}
