/*
 * Pushes bodies touching the effector's colliders along the surface, towards a target speed. Apply
 * asks the world for the contacts, picks one speed for the whole call, and gives each touching
 * body an impulse that closes part of the gap.
 */
#include "engine/physics/SurfaceEffector2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/Effector2DFields.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

WIGDROP_COMPONENT(SurfaceEffector2D);

void SurfaceEffector2D::DeclareFields(FieldList<SurfaceEffector2D>& f) {
    DeclareBaseFields(f);
    f.Add("speed", &SurfaceEffector2D::_speed);
    f.Add("speedVariation", &SurfaceEffector2D::_speedVariation);
    f.Add("forceScale", &SurfaceEffector2D::_forceScale);
}

void SurfaceEffector2D::SetForceScale(float scale) { _forceScale = std::clamp(scale, 0.0f, 1.0f); }

void SurfaceEffector2D::Apply(PhysicsWorld2D& world, float dt) {
    // Clamped again because the field is registered directly and can be set without SetForceScale.
    const float scale = std::clamp(_forceScale, 0.0f, 1.0f);
    if (scale <= 0.0f) return;
    const auto& contacts = world.EffectorContacts(*this, false);
    if (contacts.empty()) return;
    const float speed = _speed + (_speedVariation != 0.0f ? Random::Range(0.0f, _speedVariation) : 0.0f);
    for (const auto& c : contacts) {
        // Clockwise round the effector's collider: the normal turned a quarter to the right.
        const b2Vec2 tangent(c.normal.y, -c.normal.x);
        const b2Vec2 at(c.point.x, c.point.y);
        const b2Vec2 relative = c.otherBody->GetLinearVelocity() - c.ownBody->GetLinearVelocityFromWorldPoint(at);
        const float along = b2Dot(relative, tangent);
        // Target 5, present speed 3 and scale 0.1 give a change of 0.2.
        const float change = (speed - along) * scale;
        // Multiplying by the mass makes the velocity change the same for light and heavy bodies;
        // acting at the centre adds no spin.
        c.otherBody->ApplyLinearImpulseToCenter(c.otherBody->GetMass() * change * tangent, true);
    }
}

} // namespace engine
