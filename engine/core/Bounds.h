#pragma once
// An axis-aligned box in world units (the rendered extent of a sprite, text or emitter, or the
// extent of a collider).
#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 size;

    constexpr Vector3 Extents() const { return size * 0.5f; }
    constexpr Vector3 Min() const { return center - Extents(); }
    constexpr Vector3 Max() const { return center + Extents(); }
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
};

} // namespace engine
