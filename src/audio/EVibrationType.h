#pragma once
#include <cstdint>

/// What a caller means by a vibration; every kind gives the same tap.
enum class EVibrationType : std::int32_t {
    VibrateSuperLight_Peek = 0,
    VibrateLight_Pop = 1,
    VibrateLightLong_Cancelled = 2,
    Success = 3,
    Failed = 4,
};
