#pragma once
// Drives what rests on its colliders along their surface at `speed` (world units per second;
// positive runs clockwise round the collider, so rightwards along a top face). Every physics
// step each touching dynamic body gets a velocity change along the surface of
// (surface speed − its speed along the surface) × `forceScale`: 1 carries a body at the surface
// speed at once, 0.1 closes a tenth of the gap per step. It does not rely on friction, so it
// pushes on a very slippery surface too. `speedVariation` adds a draw in [0, variation] to the
// speed at each step.
#include "engine/physics/Effector2D.h"

namespace engine {

class SurfaceEffector2D final : public Effector2D {
public:
    static void DeclareFields(FieldList<SurfaceEffector2D>& f);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float SpeedVariation() const { return _speedVariation; }
    void SetSpeedVariation(float variation) { _speedVariation = variation; }
    float ForceScale() const { return _forceScale; }
    /// Clamped to [0, 1].
    void SetForceScale(float scale);

protected:
    void Apply(PhysicsWorld2D& world, float dt) override;

private:
    float _speed = 0.0f;
    float _speedVariation = 0.0f;
    float _forceScale = 0.1f;
};

} // namespace engine
