/*
 * Answers ray casts with no hit; the Ray form unpacks its argument and forwards to the other.
 */
#include "src/core/PhysicsExtentsion.h"

#include "src/core/DebugLog.h"

bool PhysicsExtentsion::RaycastAndDraw(engine::Vector3 origin, engine::Vector3 direction, float maxDistance, int32_t layerMask,
                                       RaycastHit& hit) {
    // Clears what a reused `hit` held from an earlier call.
    hit = {};
    // No 3D world: no collider can be hit.
    const bool didHit = false;
    if (didHit) {
        DebugLog::DrawLine(origin, hit.point, engine::Color(0, 0, 1), RAY_DISPLAY_TIME, false);
    } else {
        // Direction (0,0,1) with distance 10 gives (0,0,10); the length equals maxDistance only
        // for a unit direction.
        DebugLog::DrawRay(origin, direction * maxDistance, engine::Color(0, 1, 0), RAY_DISPLAY_TIME, false);
    }
    return didHit;
}

bool PhysicsExtentsion::RaycastAndDraw(const Ray& ray, float maxDistance, int32_t layerMask, RaycastHit& hit) {
    return RaycastAndDraw(ray.origin, ray.direction, maxDistance, layerMask, hit);
}
