/*
 * Registers a plain data component and names its two velocities and its kinematic switch as
 * loadable fields.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

WIGDROP_COMPONENT(Rigidbody);

void Rigidbody::DeclareFields(FieldList<Rigidbody>& f) {
    f.Add("velocity", &Rigidbody::_velocity);
    f.Add("angularVelocity", &Rigidbody::_angularVelocity);
    f.Add("isKinematic", &Rigidbody::_isKinematic);
}

} // namespace engine
