#pragma once
// A 2D rigid body over Box2D. Its object's transform follows the body after every physics step;
// a transform moved by code moves the body before the next step. Colliders on the object and on
// children without a body of their own make up its shape. Angles are in degrees, angular
// velocities in degrees per second; lengths in world units (metres).
//
// The Box2D body exists while the component is enabled on an active object; values set while
// it does not are kept and applied when it is made (forces and impulses are not: there is
// nothing for them to act on).
#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes2D.h"

class b2Body;

namespace engine {

template <class C>
class FieldList;
class Collider2D;
class PhysicsWorld2D;

class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;
    static void DeclareFields(FieldList<Rigidbody2D>& f);

    RigidbodyType2D BodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }
    /// true: kinematic; false: dynamic.
    void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    /// A body that is not simulated takes part in nothing (no contacts, no motion).
    bool Simulated() const { return _simulated; }
    void SetSimulated(bool simulated);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Velocity of the body at a world point (includes the turning).
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    float LinearDrag() const { return _linearDrag; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);

    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    bool FreezePositionX() const { return _freezePositionX; }
    void SetFreezePositionX(bool freeze);
    bool FreezePositionY() const { return _freezePositionY; }
    void SetFreezePositionY(bool freeze);

    /// Interpolate: between physics steps the transform shows the pose between the last two
    /// steps, by how far the frame is past the last one (smooth motion at any frame rate).
    /// Extrapolate: the last pose carried on by the velocity. The body itself is unchanged.
    RigidbodyInterpolation2D Interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation2D mode) { _interpolation = mode; }
    CollisionDetectionMode2D CollisionDetection() const { return _collisionDetection; }
    void SetCollisionDetection(CollisionDetectionMode2D mode);

    /// With auto mass the mass is the colliders' density × area; otherwise the set mass, spread
    /// over the colliders' shapes. While every collider is switched off, their shapes still
    /// give the mass and inertia (so a torque turns the body); without colliders the body is a
    /// point that no torque turns.
    bool UseAutoMass() const { return _useAutoMass; }
    void SetUseAutoMass(bool autoMass);
    float Mass() const;
    /// Turns auto mass off. Values at or below 0 are refused with a message.
    void SetMass(float mass);
    /// Rotational inertia about the centre of mass (kg·m²).
    float Inertia() const;
    Vector2 WorldCenterOfMass() const;

    /// The body's pose: its object's world position (x, y) and rotation about z.
    Vector2 Position() const;
    float Rotation() const;
    /// Teleports the body and its object at once.
    void SetPosition(Vector2 position);
    void SetRotation(float degrees);
    /// Moves the body to the pose during the next physics step, pushing what lies in the way;
    /// the body's own velocity is kept. Meant for kinematic bodies.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vector2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
    /// Torque in N·m (Force) or an angular impulse in N·m·s (Impulse); counter-clockwise positive.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    /// The enabled colliders that make up this body now.
    const std::vector<Collider2D*>& AttachedColliders() const { return _colliders; }
    /// The Box2D body (null while none exists). For tools and benchmarks; the engine owns it.
    b2Body* Box2DBody() const { return _body; }

    void DumpState(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsWorld2D;
    friend class Collider2D;
    void ApplyMass();
    void ApplySettings();
    bool Accepting() const;

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    bool _simulated = true;
    Vector2 _velocity;
    float _angularVelocity = 0.0f;  // degrees per second
    float _linearDrag = 0.0f;
    float _angularDrag = 0.05f;
    float _gravityScale = 1.0f;
    bool _freezeRotation = false;
    bool _freezePositionX = false;
    bool _freezePositionY = false;
    RigidbodyInterpolation2D _interpolation = RigidbodyInterpolation2D::None;
    CollisionDetectionMode2D _collisionDetection = CollisionDetectionMode2D::Discrete;
    bool _useAutoMass = false;
    float _mass = 1.0f;

    // World bookkeeping.
    b2Body* _body = nullptr;
    PhysicsWorld2D* _world = nullptr;
    std::vector<Collider2D*> _colliders;
    bool _tearingDown = false;
    bool _hasMoveTarget = false;
    Vector2 _moveTarget;
    bool _hasRotationTarget = false;
    float _rotationTarget = 0.0f;
    Vector2 _frozenPosition;  // where a frozen axis is held
    Vector2 _writtenPosition;  // the pose last written to (or read from) the transform
    float _writtenAngle = 0.0f;
    Vector2 _previousPosition;  // the pose before the last step, for interpolation
    float _previousAngle = 0.0f;
    bool _showingInBetween = false;  // the transform shows an interpolated pose
    Vector3 _lastScale{1, 1, 1};
    int _depth = 0;           // transform depth, for writing poses parents first
    size_t _worldIndex = 0;
};

} // namespace engine
