#pragma once
// One-axis setters for positions and scales. Each reads the current value, changes the part it
// names and assigns the result through the shared scratch vector `vector3` (main loop only).
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class TransformExtension {
public:
    static inline engine::Vector3 vector3;

    // World position.
    static void setPositionX(engine::Transform& transform, float x);
    static void setPositionY(engine::Transform& transform, float y);
    static void setPositionZ(engine::Transform& transform, float z);
    static void addPositionX(engine::Transform& transform, float x);
    static void addPositionY(engine::Transform& transform, float y);
    static void addPositionZ(engine::Transform& transform, float z);
    /// Local position y, local x and z kept.
    static void positionY(engine::Transform& transform, float y);
    // Local position.
    static void setLocalPositionX(engine::Transform& transform, float x);
    static void setLocalPositionY(engine::Transform& transform, float y);
    static void setLocalPositionZ(engine::Transform& transform, float z);
    static void addLocalPositionX(engine::Transform& transform, float x);
    static void addLocalPositionY(engine::Transform& transform, float y);
    static void addLocalPositionZ(engine::Transform& transform, float z);
    // Local scale.
    static void setLocalScale(engine::Transform& transform, float x, float y, float z);
    static void setLocalScaleX(engine::Transform& transform, float x);
    static void setLocalScaleY(engine::Transform& transform, float y);
    static void setLocalScaleZ(engine::Transform& transform, float z);
    // Euler angles of the world rotation, degrees.
    static void setEulerAnglesZ(engine::Transform& transform, float z);
};
