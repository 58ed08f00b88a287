#pragma once
#include "engine/core/Math.h"

/// A 3D ray: an origin and a direction.
struct Ray {
    engine::Vector3 origin;
    engine::Vector3 direction{0, 0, 1};
};
