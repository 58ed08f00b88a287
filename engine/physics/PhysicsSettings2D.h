#pragma once
// The "physics" section of settings.json and the collision matrix, read once when a world is
// made. Missing or ill-typed entries keep these defaults.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Settings;

struct PhysicsSettings2D {
    static constexpr int DEFAULT_VELOCITY_ITERATIONS = 12;
    static constexpr int DEFAULT_POSITION_ITERATIONS = 6;

    Vector2 gravity{0.0f, -9.81f};
    int velocityIterations = DEFAULT_VELOCITY_ITERATIONS;  // at least 1
    int positionIterations = DEFAULT_POSITION_ITERATIONS;  // at least 1
    /// Bit b of layerMasks[a]: layers a and b collide.
    std::array<uint32_t, 32> layerMasks{};

    /// Reads `settings`; warns (once per call) about a fixed step other than the runtime's.
    static PhysicsSettings2D Read(const Settings& settings);
};

} // namespace engine
