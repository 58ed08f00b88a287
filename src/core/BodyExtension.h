#pragma once
// The 3D twin of Body2DExtension, with a VelocityTmp holder.
namespace engine {
class GameObject;
class Rigidbody;
} // namespace engine

class BodyExtension {
public:
    static void Pause(engine::Rigidbody* body, engine::GameObject* object);
    static void Resume(engine::Rigidbody* body, engine::GameObject* object);
};
