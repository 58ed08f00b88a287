#pragma once
// Pausing a 2D body: its velocities go into a Velocity2DTmp holder on its object and the body
// turns kinematic (keeping its velocities) until Resume puts them back and makes it dynamic.
namespace engine {
class GameObject;
class Rigidbody2D;
} // namespace engine

class Body2DExtension {
public:
    /// Adds a new holder, stores the velocities in it, makes the body kinematic. Each call adds
    /// a holder of its own.
    static void Pause(engine::Rigidbody2D* body, engine::GameObject* object);
    /// Without a holder on the object, nothing. Otherwise velocity, then angular velocity from
    /// the first holder found, the body dynamic, and that holder destroyed.
    static void Resume(engine::Rigidbody2D* body, engine::GameObject* object);
};
