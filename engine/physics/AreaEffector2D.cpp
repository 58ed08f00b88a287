/*
 * Applies one shared force, and optional damping, to the bodies in contact with the effector.
 * Apply gets the contacts from the physics world, works out the force once, then goes through them
 * pushing and slowing each contact's body.
 */
#include "engine/physics/AreaEffector2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Effector2DFields.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

WIGDROP_COMPONENT(AreaEffector2D);

void AreaEffector2D::DeclareFields(FieldList<AreaEffector2D>& f) {
    DeclareBaseFields(f);
    f.Add("forceAngle", &AreaEffector2D::_forceAngle);
    f.Add("useGlobalAngle", &AreaEffector2D::_useGlobalAngle);
    f.Add("forceMagnitude", &AreaEffector2D::_forceMagnitude);
    f.Add("forceVariation", &AreaEffector2D::_forceVariation);
    f.AddEnum("forceTarget", &AreaEffector2D::_forceTarget, {{"Rigidbody", 0}, {"Collider", 1}});
    f.Add("drag", &AreaEffector2D::_drag).Range(0, 1e4);
    f.Add("angularDrag", &AreaEffector2D::_angularDrag).Range(0, 1e4);
}

void AreaEffector2D::Apply(PhysicsWorld2D& world, float dt) {
    const auto& contacts = world.EffectorContacts(*this, true);
    if (contacts.empty()) return;
    float angle = _forceAngle;
    // A local angle turns with the object: 30 on an object rotated by 60 pushes at 90 degrees,
    // straight up.
    if (!_useGlobalAngle) angle += transform().EulerAngles().z;
    // Drawn once per call, not per contact; with no variation the random sequence is left
    // untouched.
    const float magnitude = _forceMagnitude + (_forceVariation != 0.0f ? Random::Range(0.0f, _forceVariation) : 0.0f);
    const b2Vec2 force(magnitude * std::cos(angle * Mathf::DEG2RAD), magnitude * std::sin(angle * Mathf::DEG2RAD));
    for (const auto& c : contacts) {
        b2Body* body = c.otherBody;
        if (magnitude != 0.0f) {
            // A push at the collider's centre also turns the body when that point is off its
            // centre of mass. Only the first fixture's box is used; without fixtures the push goes
            // to the centre of mass.
            if (_forceTarget == EffectorForceTarget2D::Collider && !c.other->Box2DFixtures().empty()) {
                const b2AABB box = c.other->Box2DFixtures().front()->GetAABB(0);
                body->ApplyForce(force, box.GetCenter(), true);
            } else {
                body->ApplyForceToCenter(force, true);
            }
        }
        // Drag as Box2D damps: v ← v / (1 + dt × drag).
        if (_drag > 0.0f) body->SetLinearVelocity((1.0f / (1.0f + dt * _drag)) * body->GetLinearVelocity());
        // Dividing slows the spin without ever reversing it: dt 0.02 with drag 50 halves it.
        if (_angularDrag > 0.0f) body->SetAngularVelocity(body->GetAngularVelocity() / (1.0f + dt * _angularDrag));
    }
}

} // namespace engine
