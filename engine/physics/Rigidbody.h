#pragma once
// A 3D body's state. The game has no 3D physics world: this component only holds what the
// game's 3D helpers read and write (velocities and the kinematic switch); nothing moves it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class C>
class FieldList;

class Rigidbody final : public Component {
public:
    static void DeclareFields(FieldList<Rigidbody>& f);
    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(Vector3 velocity) { _velocity = velocity; }
    /// Degrees per second about each axis.
    Vector3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vector3 degreesPerSecond) { _angularVelocity = degreesPerSecond; }
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic) { _isKinematic = kinematic; }

private:
    Vector3 _velocity;
    Vector3 _angularVelocity;
    bool _isKinematic = false;
};

} // namespace engine
