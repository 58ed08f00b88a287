/*
 * Awake draws the travel time and puts the body at its place on the circle, which CirclePoint
 * derives from the current angle. MoveAlongCircle is meant to be called once a frame: it uses up
 * the wait, then the travel time, and then latches _settled, after which further calls return true
 * at once.
 */
#include "src/gimmicks/Cup.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/RotationExtension.h"

WIGDROP_COMPONENT(Cup);

namespace {
constexpr float DEG_TO_RAD = 0.017453292f;
}

void Cup::DeclareFields(engine::FieldList<Cup>& f) {
    // The member is inherited, so the plain expression has the base class's pointer type; the cast
    // turns it into a Cup member pointer like the others.
    f.Add("_angularVelocity", static_cast<float Cup::*>(&Cup::_angularVelocity))
        .Add("_waitTime", &Cup::_waitTime)
        .Add("_moveSpeed", &Cup::_moveSpeed)
        .Add("_moveTimeMin", &Cup::_moveTimeMin)
        .Add("_moveTimeMax", &Cup::_moveTimeMax)
        .Add("_centerPoint", &Cup::_centerPoint)
        .Add("_radius", &Cup::_radius)
        .Add("_angle", &Cup::_angle);
}

engine::Vector2 Cup::CirclePoint() const {
    const float a = _angle * DEG_TO_RAD;
    // The angle runs counter-clockwise from the positive x axis, so 90 degrees with a radius of 2
    // lies 2 straight above the centre.
    return _centerPoint + engine::Vector2{std::cos(a), std::sin(a)} * _radius;
}

void Cup::Awake() {
    _moveTime = engine::Random::Range(_moveTimeMin, _moveTimeMax);
    auto* body = gameObject()->GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    body->MovePosition(CirclePoint());
    body->SetFreezeRotation(true);
}

bool Cup::MoveAlongCircle() {
    if (_settled) return true;
    auto* body = gameObject()->GetComponent<engine::Rigidbody2D>();
    if (!body) return false;
    const float dt = engine::Time::DeltaTime();
    if (_waitTime > 0.0f) {
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
        _waitTime -= dt;
        return false;
    }
    if (_moveTime > 0.0f) {
        _moveTime -= dt;
        _angle -= _moveSpeed * dt;
        // Keeps the angle from running below zero: 1 degree less a step of 3 gives -2, stored as
        // 358.
        if (_angle < 0.0f) _angle += 360.0f;
        body->MovePosition(CirclePoint());
        return false;
    }
    _settled = true;
    body->SetFreezePositionX(true);
    body->SetFreezePositionY(true);
    float a = std::fmod(transform().EulerAngles().z, 360.0f);
    // fmod keeps the sign of its input, so -200 stays -200 and becomes 160 here.
    if (a < 0.0f) a += 360.0f;
    if (a > 90.0f && a <= 180.0f) {
        RotationExtension::rotationZ(transform(), 180.0f);
        body->SetIsKinematic(true);
    } else {
        body->SetAngularVelocity(_angularVelocity);
    }
    return true;
}
