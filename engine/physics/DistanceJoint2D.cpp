/*
 * Builds a Box2D distance joint from the stored settings. The setters only store a value and mark
 * the joint dirty, so a change acts once the joint is rebuilt through CreateJoint.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Joint2DFields.h"

namespace engine {

WIGDROP_COMPONENT(DistanceJoint2D);

void DistanceJoint2D::DeclareFields(FieldList<DistanceJoint2D>& f) {
    DeclareBaseFields(f);
    f.Add("autoConfigureDistance", &DistanceJoint2D::_autoConfigureDistance);
    f.Add("distance", &DistanceJoint2D::_distance).Range(0, 1e4);
    f.Add("maxDistanceOnly", &DistanceJoint2D::_maxDistanceOnly);
}

// Switching on asks for a new measurement at the rebuild; switching off keeps the distance last
// stored.
void DistanceJoint2D::SetAutoConfigureDistance(bool autoConfigure) {
    _autoConfigureDistance = autoConfigure;
    MarkDirty(autoConfigure);
}

void DistanceJoint2D::SetDistance(float distance) {
    _distance = distance < 0.0f ? 0.0f : distance;
    // Left on, a later re-measuring rebuild would overwrite the distance given here.
    _autoConfigureDistance = false;
    MarkDirty(false);
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly) {
    _maxDistanceOnly = maxOnly;
    MarkDirty(false);
}

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, const Frame& frame) {
    // The measured value is stored, so rebuilds that don't reconfigure keep it. Anchors at (0, 0)
    // and (3, 4) give 5: a rod then has limits 5 and 5, a rope 0 and 5.
    if (_autoConfigureDistance && frame.configure) _distance = (frame.worldAnchorA - frame.worldAnchorB).Magnitude();
    b2DistanceJointDef def;
    def.bodyA = frame.bodyA;
    def.bodyB = frame.bodyB;
    def.localAnchorA.Set(frame.localAnchorA.x, frame.localAnchorA.y);
    def.localAnchorB.Set(frame.localAnchorB.x, frame.localAnchorB.y);
    def.collideConnected = EnableCollision();
    // No spring: a rigid rod, or a rope when only the longest distance is kept.
    def.length = _distance;
    def.maxLength = _distance;
    def.minLength = _maxDistanceOnly ? 0.0f : _distance;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    return world.CreateJoint(&def);
}

} // namespace engine
