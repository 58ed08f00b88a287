/*
 * Drives a Box2D revolute joint, taking degrees from callers and giving Box2D radians. Each setter
 * stores its value and also applies it to the live joint if there is one, so no rebuild is needed.
 * CreateJoint reads the same stored values, so settings made without a joint take effect when one
 * is made.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Joint2DFields.h"

namespace engine {

WIGDROP_COMPONENT(HingeJoint2D);

void HingeJoint2D::DeclareFields(FieldList<HingeJoint2D>& f) {
    DeclareBaseFields(f);
    f.Add("useLimits", &HingeJoint2D::_useLimits);
    f.Add("limits", &HingeJoint2D::_limits);
    f.Add("useMotor", &HingeJoint2D::_useMotor);
    f.Add("motorSpeed", &HingeJoint2D::_motorSpeed);
    f.Add("maxMotorTorque", &HingeJoint2D::_maxMotorTorque);
}

void HingeJoint2D::SetUseLimits(bool use) {
    _useLimits = use;
    // The cast holds because CreateJoint makes nothing but revolute joints.
    if (auto* j = static_cast<b2RevoluteJoint*>(Box2DJoint())) j->EnableLimit(use);
}

void HingeJoint2D::SetLimits(Vector2 minMax) {
    _limits = minMax;
    if (auto* j = static_cast<b2RevoluteJoint*>(Box2DJoint())) {
        // Box2D needs lower <= upper, so the pair may come in either order: (90, -45) becomes
        // about -0.785 and 1.571 radians. _limits keeps the order given.
        j->SetLimits(std::min(minMax.x, minMax.y) * Mathf::DEG2RAD, std::max(minMax.x, minMax.y) * Mathf::DEG2RAD);
    }
}

void HingeJoint2D::SetUseMotor(bool use) {
    _useMotor = use;
    if (auto* j = static_cast<b2RevoluteJoint*>(Box2DJoint())) j->EnableMotor(use);
}

void HingeJoint2D::SetMotorSpeed(float degreesPerSecond) {
    _motorSpeed = degreesPerSecond;
    if (auto* j = static_cast<b2RevoluteJoint*>(Box2DJoint())) j->SetMotorSpeed(degreesPerSecond * Mathf::DEG2RAD);
}

void HingeJoint2D::SetMaxMotorTorque(float torque) {
    _maxMotorTorque = torque;
    if (auto* j = static_cast<b2RevoluteJoint*>(Box2DJoint())) j->SetMaxMotorTorque(torque);
}

// Reads 0 while no Box2D joint exists, which looks the same as a hinge at its reference angle.
float HingeJoint2D::JointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(Box2DJoint());
    return j ? j->GetJointAngle() * Mathf::RAD2DEG : 0.0f;
}

float HingeJoint2D::JointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(Box2DJoint());
    return j ? j->GetJointSpeed() * Mathf::RAD2DEG : 0.0f;
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, const Frame& frame) {
    // Fixes the pose that counts as angle 0. With A at 0.2 and B at 0.5 radians the reference is
    // 0.3. If B turns to 0.9 and the joint is rebuilt without configure, the reference stays and
    // JointAngle still gives 0.6 radians, about 34.4 degrees; measuring again would shift the
    // limits.
    if (frame.configure) _referenceAngle = frame.bodyB->GetAngle() - frame.bodyA->GetAngle();
    b2RevoluteJointDef def;
    def.bodyA = frame.bodyA;
    def.bodyB = frame.bodyB;
    def.localAnchorA.Set(frame.localAnchorA.x, frame.localAnchorA.y);
    def.localAnchorB.Set(frame.localAnchorB.x, frame.localAnchorB.y);
    def.referenceAngle = _referenceAngle;
    def.collideConnected = EnableCollision();
    def.enableLimit = _useLimits;
    def.lowerAngle = std::min(_limits.x, _limits.y) * Mathf::DEG2RAD;
    def.upperAngle = std::max(_limits.x, _limits.y) * Mathf::DEG2RAD;
    def.enableMotor = _useMotor;
    def.motorSpeed = _motorSpeed * Mathf::DEG2RAD;
    def.maxMotorTorque = _maxMotorTorque;
    return world.CreateJoint(&def);
}

} // namespace engine
