#pragma once
// Small vector and colour calculations.
#include "engine/core/Math.h"

class CommonCalculator {
public:
    /// The unit vector from start to goal; the zero vector when they coincide (there is no
    /// direction, and dividing by a zero length would give NaNs).
    static engine::Vector3 GetDirection(engine::Vector3 start, engine::Vector3 goal);
    /// Degrees of p2 − p1: atan2(dy, dx) × 57.29578.
    static float GetAim(engine::Vector2 p1, engine::Vector2 p2);
    /// |Δr| + |Δg| + |Δb| (alpha ignored).
    static float GetColorDistance(engine::Color color1, engine::Color color2);
};
