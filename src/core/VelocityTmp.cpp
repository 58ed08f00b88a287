/*
 * Takes a snapshot of a 3D body's motion and declares both vectors as named component fields.
 */
#include "src/core/VelocityTmp.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"

WIGDROP_COMPONENT(VelocityTmp);

void VelocityTmp::DeclareFields(engine::FieldList<VelocityTmp>& f) {
    f.Add("_angularVelocity", &VelocityTmp::_angularVelocity);
    f.Add("_velocity", &VelocityTmp::_velocity);
}

void VelocityTmp::Set(const engine::Rigidbody* body) {
    // Without a body the earlier values are kept, not cleared.
    if (!body) return;
    _angularVelocity = body->AngularVelocity();
    _velocity = body->Velocity();
}
