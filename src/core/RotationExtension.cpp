/*
 * Reads the world rotation as Euler angles, replaces one and writes all three back.
 */
#include "src/core/RotationExtension.h"

#include "engine/core/Transform.h"

void RotationExtension::rotationX(engine::Transform& t, float x) {
    // One rotation has several Euler forms, so the kept angles are those reported here.
    const engine::Vector3 e = t.EulerAngles();
    t.SetRotation(engine::Quaternion::Euler(x, e.y, e.z));
}

void RotationExtension::rotationY(engine::Transform& t, float y) {
    const engine::Vector3 e = t.EulerAngles();
    t.SetRotation(engine::Quaternion::Euler(e.x, y, e.z));
}

void RotationExtension::rotationZ(engine::Transform& t, float z) {
    const engine::Vector3 e = t.EulerAngles();
    t.SetRotation(engine::Quaternion::Euler(e.x, e.y, z));
}
