#pragma once
// Temporary joint to the settings record until it lands on this branch; replaced then.
#include <functional>

struct VibrationSettingSeam {
    static inline std::function<bool()> isHaptic;
    static bool IsHaptic() { return isHaptic ? isHaptic() : false; }
};
