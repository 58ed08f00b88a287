/*
 * Wraps one Box2D body behind a component. The fields hold the settings, and _body exists only
 * between the world's CreateBody, asked for on enabling, and DestroyBody on disabling. Setters
 * store the value and pass it on if there is a body; getters prefer the live body and fall back to
 * the fields or the transform. Angles are degrees here and radians in Box2D. Direct pose changes
 * take effect at once, while MovePosition and MoveRotation wait for the next
 * PhysicsWorld2D::FixedStep.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

WIGDROP_COMPONENT(Rigidbody2D);

void Rigidbody2D::DeclareFields(FieldList<Rigidbody2D>& f) {
    f.AddEnum("bodyType", &Rigidbody2D::_bodyType, {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
    f.Add("simulated", &Rigidbody2D::_simulated);
    f.Add("velocity", &Rigidbody2D::_velocity).Range(-1e4, 1e4);
    f.Add("angularVelocity", &Rigidbody2D::_angularVelocity);
    f.Add("linearDrag", &Rigidbody2D::_linearDrag).Range(0, 1e4);
    f.Add("angularDrag", &Rigidbody2D::_angularDrag).Range(0, 1e4);
    f.Add("gravityScale", &Rigidbody2D::_gravityScale).Range(-1e3, 1e3);
    f.Add("freezeRotation", &Rigidbody2D::_freezeRotation);
    f.Add("freezePositionX", &Rigidbody2D::_freezePositionX);
    f.Add("freezePositionY", &Rigidbody2D::_freezePositionY);
    f.AddEnum("interpolation", &Rigidbody2D::_interpolation, {{"None", 0}, {"Interpolate", 1}, {"Extrapolate", 2}});
    f.AddEnum("collisionDetection", &Rigidbody2D::_collisionDetection, {{"Discrete", 0}, {"Continuous", 1}});
    f.Add("useAutoMass", &Rigidbody2D::_useAutoMass);
    f.Add("mass", &Rigidbody2D::_mass).Range(0, 1e6);
}

// The world is compared with the one that exists now, so a pointer to a world that has already
// gone is never followed.
Rigidbody2D::~Rigidbody2D() {
    // Only while the runtime ends does a body in the world get here without OnDisable.
    if (_world && _body && PhysicsWorld2D::Find() == _world) _world->Forget(this);
}

bool Rigidbody2D::Accepting() const { return IsActiveAndEnabled() && !_tearingDown; }

void Rigidbody2D::OnEnable() {
    // Loaded data may hold a mass of 0, as the field's range allows it. It is replaced before the
    // body is created.
    if (_mass <= 0.0f) {
        Log::Warning("body on '" + gameObject()->Name() + "' has mass <= 0; 1 is used");
        _mass = 1.0f;
    }
    PhysicsWorld2D::Get().CreateBody(this);
}

void Rigidbody2D::OnDisable() {
    if (_world) _world->DestroyBody(this);
}

// A new parent can change the depth by which poses are written, so the order must be sorted again.
void Rigidbody2D::OnTransformParentChanged() {
    if (_world) _world->_writeOrderDirty = true;
}

void Rigidbody2D::ApplySettings() {
    if (!_body) return;
    _body->SetLinearDamping(_linearDrag);
    _body->SetAngularDamping(_angularDrag);
    _body->SetGravityScale(_gravityScale);
    _body->SetFixedRotation(_freezeRotation);
    _body->SetBullet(_collisionDetection == CollisionDetectionMode2D::Continuous);
}

// Sets the mass after any change that makes Box2D work it out anew. Only dynamic bodies carry
// mass, so others are left alone.
void Rigidbody2D::ApplyMass() {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    // Start from what the fixtures give, so that earlier scaling does not carry over.
    _body->ResetMassData();
    b2MassData md;
    _body->GetMassData(&md);
    // With every collider switched off the body still has the shape they give it: without it
    // there would be no rotational inertia, and a torque could never turn it.
    b2MassData switchedOff;
    const bool shapeless = md.mass <= 0.0f && _world && _world->SwitchedOffMass(this, switchedOff);
    if (shapeless) md = switchedOff;
    // With automatic mass the reset above has already done the work. Only the mass of switched-off
    // colliders still has to be written.
    if (_useAutoMass) {
        if (shapeless) _body->SetMassData(&md);
        return;
    }
    if (md.mass > 0.0f) {
        // Keep the colliders' shape of the mass, scaled to the set total.
        const float ratio = _mass / md.mass;
        // Inertia grows in step with mass. If the colliders give mass 4 and inertia 2 and the set
        // mass is 10, the ratio is 2.5 and the inertia becomes 5. The centre stays.
        md.I *= ratio;
        md.mass = _mass;
    } else {
        // No shape to go by: all the mass sits at the body's origin, with no inertia, so torque
        // does not turn it.
        md.mass = _mass;
        md.center.SetZero();
        md.I = 0.0f;
    }
    _body->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == _bodyType) return;
    _bodyType = type;
    if (!_body) return;
    switch (type) {
        case RigidbodyType2D::Kinematic: _body->SetType(b2_kinematicBody); break;
        case RigidbodyType2D::Static: _body->SetType(b2_staticBody); break;
        default: _body->SetType(b2_dynamicBody); break;
    }
    // Box2D resets the mass when the type changes, so a set mass has to be applied again.
    ApplyMass();
    if (type != RigidbodyType2D::Static) _body->SetAwake(true);
    if (_world) _world->DeliverEvents();  // contacts that a type change ended
}

void Rigidbody2D::SetSimulated(bool simulated) {
    _simulated = simulated;
    if (!_body) return;
    // Switching a body off ends its contacts, and the call below reports those ends now and not at
    // the next step.
    _body->SetEnabled(simulated);
    if (_world) _world->DeliverEvents();
}

Vector2 Rigidbody2D::Velocity() const {
    if (!_body) return _velocity;
    const b2Vec2 v = _body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    _velocity = velocity;
    if (_body) {
        _body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
        // A zero velocity does not wake a sleeping body, since it would change nothing.
        if (velocity.x != 0.0f || velocity.y != 0.0f) _body->SetAwake(true);
    }
}

float Rigidbody2D::AngularVelocity() const { return _body ? _body->GetAngularVelocity() * Mathf::RAD2DEG : _angularVelocity; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (_body) {
        _body->SetAngularVelocity(degreesPerSecond * Mathf::DEG2RAD);
        if (degreesPerSecond != 0.0f) _body->SetAwake(true);
    }
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    if (!_body) return _velocity;
    const b2Vec2 v = _body->GetLinearVelocityFromWorldPoint(b2Vec2(worldPoint.x, worldPoint.y));
    return {v.x, v.y};
}

void Rigidbody2D::SetLinearDrag(float drag) {
    _linearDrag = drag < 0.0f ? 0.0f : drag;
    ApplySettings();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = drag < 0.0f ? 0.0f : drag;
    ApplySettings();
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    ApplySettings();
    // A sleeping body would otherwise hang where it is and not feel the new gravity.
    if (_body) _body->SetAwake(true);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    ApplySettings();
    // Box2D resets the mass data when fixed rotation changes, which would lose a mass set by hand.
    ApplyMass();
}

void Rigidbody2D::SetFreezePositionX(bool freeze) {
    // The held coordinate is taken only on the change from free to frozen, so freezing again does
    // not shift it.
    if (freeze && !_freezePositionX) _frozenPosition.x = Position().x;
    _freezePositionX = freeze;
}

void Rigidbody2D::SetFreezePositionY(bool freeze) {
    if (freeze && !_freezePositionY) _frozenPosition.y = Position().y;
    _freezePositionY = freeze;
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
    _collisionDetection = mode;
    ApplySettings();
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    _useAutoMass = autoMass;
    ApplyMass();
}

// Box2D reports no mass for static and kinematic bodies. With automatic mass the fixtures are
// added up instead, so two of 2 and 3 give 5; otherwise the set value is returned.
float Rigidbody2D::Mass() const {
    if (_body && _body->GetType() == b2_dynamicBody) return _body->GetMass();
    if (!_useAutoMass || !_body) return _mass;
    float total = 0.0f;
    for (const b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        f->GetMassData(&md);
        total += md.mass;
    }
    return total;
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negation so that NaN is refused too. A refused value leaves the old mass and
    // the automatic setting as they were.
    if (!(mass > 0.0f)) {
        Log::Error("a body's mass must be above 0 (got " + std::to_string(mass) + ")");
        return;
    }
    _mass = mass;
    _useAutoMass = false;
    ApplyMass();
}

// Box2D gives inertia about the body's origin; this moves it to the centre of mass. With inertia
// 10, mass 2 and a centre 1 away from the origin, the result is 10 - 2 * 1 = 8.
float Rigidbody2D::Inertia() const { return _body ? _body->GetInertia() - _body->GetMass() * _body->GetLocalCenter().LengthSquared() : 0.0f; }

Vector2 Rigidbody2D::WorldCenterOfMass() const {
    if (!_body) return Position();
    const b2Vec2 c = _body->GetWorldCenter();
    return {c.x, c.y};
}

Vector2 Rigidbody2D::Position() const {
    if (_body) return {_body->GetPosition().x, _body->GetPosition().y};
    const Vector3 p = transform().Position();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const { return _body ? _body->GetAngle() * Mathf::RAD2DEG : transform().EulerAngles().z; }

// Moves transform and body together and records the pose as written, so the next Sync finds no
// difference. The held position moves too, or a frozen axis would pull the body back after the
// step.
void Rigidbody2D::SetPosition(Vector2 position) {
    const Vector3 p = transform().Position();
    transform().SetPosition({position.x, position.y, p.z});
    _frozenPosition = position;
    if (_body) {
        _body->SetTransform(b2Vec2(position.x, position.y), _body->GetAngle());
        _writtenPosition = position;
        if (_body->GetType() != b2_staticBody) _body->SetAwake(true);
    }
}

void Rigidbody2D::SetRotation(float degrees) {
    const Vector3 e = transform().EulerAngles();
    transform().SetEulerAngles({e.x, e.y, degrees});
    if (_body) {
        const float current = _body->GetAngle();
        // Picks the turn nearest to the current angle. A body at 350 degrees set to 10 ends at
        // 370, so its angle moves by 20 and not by -340.
        const float target = current + std::remainder(degrees * Mathf::DEG2RAD - current, 2.0f * Mathf::PI);
        _body->SetTransform(_body->GetPosition(), target);
        _writtenAngle = target;
        if (_body->GetType() != b2_staticBody) _body->SetAwake(true);
    }
}

// Only stores the target. Several calls before a step leave just the last one, and FixedStep
// clears it after use.
void Rigidbody2D::MovePosition(Vector2 position) {
    _moveTarget = position;
    _hasMoveTarget = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    _rotationTarget = degrees;
    _hasRotationTarget = true;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    // An impulse changes the velocity at once, while a force is gathered and acts over the next
    // step. Both wake the body.
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    } else {
        _body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    }
}

void Rigidbody2D::AddRelativeForce(Vector2 localForce, ForceMode2D mode) {
    if (!_body) return;
    // Only the body's rotation is applied, not its position, as a force is a direction. AddForce
    // then checks the body type.
    const b2Vec2 f = _body->GetWorldVector(b2Vec2(localForce.x, localForce.y));
    AddForce({f.x, f.y}, mode);
}

// Away from the centre of mass this also turns the body: a force of (0, 3) applied 2 units to the
// right of the centre gives a torque of 6.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode) {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    const b2Vec2 f(force.x, force.y);
    const b2Vec2 p(worldPosition.x, worldPosition.y);
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyLinearImpulse(f, p, true);
    } else {
        _body->ApplyForce(f, p, true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyAngularImpulse(torque, true);
    } else {
        _body->ApplyTorque(torque, true);
    }
}

bool Rigidbody2D::IsAwake() const { return _body && _body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (_body) _body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Box2D also clears the velocities and gathered forces of a body put to sleep, so they are not
    // there on waking.
    if (_body) _body->SetAwake(false);
}

void Rigidbody2D::DumpState(nlohmann::json& out) const {
    // Indexed by the enum's value, so the order must match the numbers given in DeclareFields.
    static const char* TYPES[] = {"Dynamic", "Kinematic", "Static"};
    out["bodyType"] = TYPES[static_cast<int>(_bodyType)];
    const Vector2 v = Velocity();
    out["velocity"] = nlohmann::json::array({v.x, v.y});
    out["angularVelocity"] = AngularVelocity();
    out["mass"] = Mass();
}

} // namespace engine
