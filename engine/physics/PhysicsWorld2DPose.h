#pragma once
// Small pose helpers shared by the sections of PhysicsWorld2D (bookkeeping, sync and step,
// contact delivery). Internal to the physics module.
#include <box2d/b2_fixture.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {
class Collider2D;

namespace pose2d {

inline constexpr float TWO_PI = 6.28318530718f;
inline constexpr float POSE_EPSILON = 1e-6f;

inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

/// Rotation about z in radians (the 2D part of a transform's rotation).
inline float ZAngle(const Quaternion& q) {
    if (std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f) return 2.0f * std::atan2(q.z, q.w);
    return q.EulerAngles().z * Mathf::DEG2RAD;
}

/// `target` moved by whole turns to lie within half a turn of `current`: Box2D keeps angles
/// unwrapped, and joint limits depend on that.
inline float Unwrap(float target, float current) { return current + std::remainder(target - current, TWO_PI); }

inline Quaternion ZRotation(float radians) { return Quaternion{0.0f, 0.0f, std::sin(radians * 0.5f), std::cos(radians * 0.5f)}; }

inline int TransformDepth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
    return d;
}

inline bool Near(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) <= POSE_EPSILON && std::fabs(a.y - b.y) <= POSE_EPSILON; }
inline bool Near(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) <= POSE_EPSILON && std::fabs(a.y - b.y) <= POSE_EPSILON && std::fabs(a.z - b.z) <= POSE_EPSILON;
}

} // namespace pose2d
} // namespace engine
