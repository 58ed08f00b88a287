#pragma once
#include "engine/core/Math.h"

/// Where a 3D ray cast hit.
struct RaycastHit {
    engine::Vector3 point;
    engine::Vector3 normal;
    float distance = 0.0f;
};
