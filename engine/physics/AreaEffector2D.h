#pragma once
// Pushes the bodies whose colliders overlap its trigger colliders: a force of `forceMagnitude`
// (plus a draw in [0, forceVariation]) at `forceAngle` degrees (in world space with
// `useGlobalAngle`, else turned with the effector's object), at the body's centre of mass or at
// the collider's centre (`forceTarget`). `drag` and `angularDrag` slow bodies inside the area.
#include "engine/physics/Effector2D.h"
#include "engine/physics/PhysicsTypes2D.h"

namespace engine {

class AreaEffector2D final : public Effector2D {
public:
    static void DeclareFields(FieldList<AreaEffector2D>& f);

    float ForceAngle() const { return _forceAngle; }
    void SetForceAngle(float degrees) { _forceAngle = degrees; }
    bool UseGlobalAngle() const { return _useGlobalAngle; }
    void SetUseGlobalAngle(bool global) { _useGlobalAngle = global; }
    float ForceMagnitude() const { return _forceMagnitude; }
    void SetForceMagnitude(float magnitude) { _forceMagnitude = magnitude; }
    float ForceVariation() const { return _forceVariation; }
    void SetForceVariation(float variation) { _forceVariation = variation; }
    EffectorForceTarget2D ForceTarget() const { return _forceTarget; }
    void SetForceTarget(EffectorForceTarget2D target) { _forceTarget = target; }
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag; }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag; }

protected:
    void Apply(PhysicsWorld2D& world, float dt) override;

private:
    float _forceAngle = 0.0f;
    bool _useGlobalAngle = false;
    float _forceMagnitude = 0.0f;
    float _forceVariation = 0.0f;
    EffectorForceTarget2D _forceTarget = EffectorForceTarget2D::Rigidbody;
    float _drag = 0.0f;
    float _angularDrag = 0.0f;
};

} // namespace engine
