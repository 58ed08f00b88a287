/*
 * Stateless arithmetic on points and colours, computed from the arguments alone.
 */
#include "src/core/CommonCalculator.h"

#include <cmath>

engine::Vector3 CommonCalculator::GetDirection(engine::Vector3 start, engine::Vector3 goal) {
    const engine::Vector3 d = goal - start;
    const float length = d.Magnitude();
    // Negated so that a NaN length takes this exit too.
    if (!(length > 0.0f)) return {};
    return d / length;
}

float CommonCalculator::GetAim(engine::Vector2 p1, engine::Vector2 p2) {
    // Ranges from -180 to 180: (0,0) to (0,1) gives 90.
    return std::atan2(p2.y - p1.y, p2.x - p1.x) * 57.29578f;
}

float CommonCalculator::GetColorDistance(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}
