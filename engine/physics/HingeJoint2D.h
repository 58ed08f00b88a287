#pragma once
// A hinge: the two bodies share the anchor point and turn freely about it, within `limits`
// (degrees, this body's rotation relative to the connected body's since the joint was made)
// when `useLimits` is set, and driven by the motor when `useMotor` is set.
#include "engine/physics/Joint2D.h"

namespace engine {

class HingeJoint2D final : public Joint2D {
public:
    static void DeclareFields(FieldList<HingeJoint2D>& f);

    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool use);
    /// (min, max) in degrees.
    Vector2 Limits() const { return _limits; }
    void SetLimits(Vector2 minMax);
    bool UseMotor() const { return _useMotor; }
    void SetUseMotor(bool use);
    /// Degrees per second.
    float MotorSpeed() const { return _motorSpeed; }
    void SetMotorSpeed(float degreesPerSecond);
    float MaxMotorTorque() const { return _maxMotorTorque; }
    void SetMaxMotorTorque(float torque);

    /// This body's rotation relative to the connected body, minus the reference (degrees).
    float JointAngle() const;
    /// Degrees per second.
    float JointSpeed() const;
    float ReferenceAngle() const { return _referenceAngle * 57.29578f; }

protected:
    b2Joint* CreateJoint(b2World& world, const Frame& frame) override;

private:
    bool _useLimits = false;
    Vector2 _limits{0.0f, 359.0f};
    bool _useMotor = false;
    float _motorSpeed = 0.0f;
    float _maxMotorTorque = 10000.0f;
    float _referenceAngle = 0.0f;  // radians, fixed when the joint is first made
};

} // namespace engine
