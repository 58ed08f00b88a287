/*
 * Edits a transform one axis at a time by reading a whole vector, changing it and writing it back.
 * The groups differ in the getter and setter they pair, and the two must match: a world value
 * written as a local one would misplace an object whose parent is not at the origin. Each method
 * overwrites vector3 before using it, so nothing depends on what an earlier call left there.
 */
#include "src/core/TransformExtension.h"

#include "engine/core/Transform.h"

using engine::Transform;

void TransformExtension::setPositionX(Transform& t, float x) {
    vector3 = t.Position();
    vector3.x = x;
    t.SetPosition(vector3);
}
void TransformExtension::setPositionY(Transform& t, float y) {
    vector3 = t.Position();
    vector3.y = y;
    t.SetPosition(vector3);
}
void TransformExtension::setPositionZ(Transform& t, float z) {
    vector3 = t.Position();
    vector3.z = z;
    t.SetPosition(vector3);
}
// Relative to the current value, so repeated calls add up: from x = 2, two calls with 0.5 end at
// 3.
void TransformExtension::addPositionX(Transform& t, float x) {
    vector3 = t.Position();
    vector3.x += x;
    t.SetPosition(vector3);
}
void TransformExtension::addPositionY(Transform& t, float y) {
    vector3 = t.Position();
    vector3.y += y;
    t.SetPosition(vector3);
}
void TransformExtension::addPositionZ(Transform& t, float z) {
    vector3 = t.Position();
    vector3.z += z;
    t.SetPosition(vector3);
}
// Forwards to the local setter: under an unrotated, unscaled parent at y = 10, passing 3 puts the
// object at world y = 13.
void TransformExtension::positionY(Transform& t, float y) { setLocalPositionY(t, y); }
void TransformExtension::setLocalPositionX(Transform& t, float x) {
    vector3 = t.LocalPosition();
    vector3.x = x;
    t.SetLocalPosition(vector3);
}
void TransformExtension::setLocalPositionY(Transform& t, float y) {
    vector3 = t.LocalPosition();
    vector3.y = y;
    t.SetLocalPosition(vector3);
}
void TransformExtension::setLocalPositionZ(Transform& t, float z) {
    vector3 = t.LocalPosition();
    vector3.z = z;
    t.SetLocalPosition(vector3);
}
void TransformExtension::addLocalPositionX(Transform& t, float x) {
    vector3 = t.LocalPosition();
    vector3.x += x;
    t.SetLocalPosition(vector3);
}
void TransformExtension::addLocalPositionY(Transform& t, float y) {
    vector3 = t.LocalPosition();
    vector3.y += y;
    t.SetLocalPosition(vector3);
}
void TransformExtension::addLocalPositionZ(Transform& t, float z) {
    vector3 = t.LocalPosition();
    vector3.z += z;
    t.SetLocalPosition(vector3);
}
// Replaces all three axes, so it needs no read first, unlike the one-axis setters.
void TransformExtension::setLocalScale(Transform& t, float x, float y, float z) {
    vector3 = {x, y, z};
    t.SetLocalScale(vector3);
}
void TransformExtension::setLocalScaleX(Transform& t, float x) {
    vector3 = t.LocalScale();
    vector3.x = x;
    t.SetLocalScale(vector3);
}
void TransformExtension::setLocalScaleY(Transform& t, float y) {
    vector3 = t.LocalScale();
    vector3.y = y;
    t.SetLocalScale(vector3);
}
void TransformExtension::setLocalScaleZ(Transform& t, float z) {
    vector3 = t.LocalScale();
    vector3.z = z;
    t.SetLocalScale(vector3);
}
// Writes back the x and y angles just as the transform reported them, together with the new z.
void TransformExtension::setEulerAnglesZ(Transform& t, float z) {
    vector3 = t.EulerAngles();
    vector3.z = z;
    t.SetEulerAngles(vector3);
}
