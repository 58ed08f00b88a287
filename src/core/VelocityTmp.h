#pragma once
// Holds a paused 3D body's velocities on its object until the body is resumed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
template <class C>
class FieldList;
} // namespace engine

class VelocityTmp final : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<VelocityTmp>& f);
    engine::Vector3 AngularVelocity() const { return _angularVelocity; }
    engine::Vector3 Velocity() const { return _velocity; }
    /// Copies the body's angular velocity, then its velocity.
    void Set(const engine::Rigidbody* body);

private:
    engine::Vector3 _angularVelocity;
    engine::Vector3 _velocity;
};
