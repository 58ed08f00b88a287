#pragma once
// A 3D ray cast that also draws the ray in the debug view. The game has no 3D physics world,
// so nothing is ever hit: the ray is drawn green over its full length.
#include <cstdint>

#include "engine/core/Math.h"
#include "src/core/Ray.h"
#include "src/core/RaycastHit.h"

class PhysicsExtentsion {
public:
    static constexpr float RAY_DISPLAY_TIME = 1.0f;

    /// Whether the ray hit within maxDistance on layerMask; `hit` holds the hit (reset otherwise).
    static bool RaycastAndDraw(engine::Vector3 origin, engine::Vector3 direction, float maxDistance, int32_t layerMask,
                               RaycastHit& hit);
    static bool RaycastAndDraw(const Ray& ray, float maxDistance, int32_t layerMask, RaycastHit& hit);
};
