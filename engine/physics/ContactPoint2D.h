#pragma once
#include "engine/core/Math.h"

namespace engine {

/// One point of a solid contact, seen from the collider that receives the report.
struct ContactPoint2D {
    Vector2 point;             // world position
    Vector2 normal;            // unit, from the other collider towards this one
    float separation = 0.0f;   // negative when the shapes overlap
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
};

} // namespace engine
