/*
 * Turns each LayerNo number into a mask with a single bit set, so masks can be joined with | and a
 * renumbered layer carries its mask along.
 */
#pragma once
// Layer masks: 1 shifted left by the layer number.
#include "src/core/LayerNo.h"

class LayerMaskNo {
public:
    static constexpr int DEFAULT = 1 << LayerNo::DEFAULT;
    static constexpr int TRANSPARENT_FX = 1 << LayerNo::TRANSPARENT_FX;
    static constexpr int IGNORE_RAYCAST = 1 << LayerNo::IGNORE_RAYCAST;
    static constexpr int WATER = 1 << LayerNo::WATER;
    static constexpr int UI = 1 << LayerNo::UI;
    // Layer 8 gives 1 << 8 = 256; the bare number 8 used as a mask would mean layer 3.
    static constexpr int FLIPPER = 1 << LayerNo::FLIPPER;
    static constexpr int WALL = 1 << LayerNo::WALL;
    static constexpr int TEXT = 1 << LayerNo::TEXT;
    static constexpr int BACK = 1 << LayerNo::BACK;
    static constexpr int UDON = 1 << LayerNo::UDON;
    static constexpr int UDON_JOINT = 1 << LayerNo::UDON_JOINT;
    static constexpr int SOBA = 1 << LayerNo::SOBA;
    static constexpr int EFFECT = 1 << LayerNo::EFFECT;
    static constexpr int HAT = 1 << LayerNo::HAT;
};
