#pragma once
// Holds a paused 2D body's velocities on its object until the body is resumed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody2D;
template <class C>
class FieldList;
} // namespace engine

class Velocity2DTmp final : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<Velocity2DTmp>& f);
    /// Degrees per second.
    float AngularVelocity() const { return _angularVelocity; }
    engine::Vector2 Velocity() const { return _velocity; }
    /// Copies the body's angular velocity, then its velocity.
    void Set(const engine::Rigidbody2D* body);

private:
    float _angularVelocity = 0.0f;
    engine::Vector2 _velocity;
};
