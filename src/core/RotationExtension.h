#pragma once
// Sets one Euler angle (degrees) of an object's world rotation, keeping the other two.
namespace engine {
class Transform;
}

class RotationExtension {
public:
    static void rotationX(engine::Transform& transform, float x);
    static void rotationY(engine::Transform& transform, float y);
    static void rotationZ(engine::Transform& transform, float z);
};
