/*
 * Plain layer indexes, which LayerMaskNo shifts into masks.
 */
#pragma once
// Physics and rendering layer numbers (names in content/settings.json).
class LayerNo {
public:
    static constexpr int DEFAULT = 0;
    static constexpr int TRANSPARENT_FX = 1;
    static constexpr int IGNORE_RAYCAST = 2;
    // The numbers have gaps: 3, 6 and 7 have no constant here.
    static constexpr int WATER = 4;
    static constexpr int UI = 5;
    static constexpr int FLIPPER = 8;
    static constexpr int WALL = 9;
    static constexpr int TEXT = 10;
    static constexpr int BACK = 11;
    static constexpr int UDON = 12;
    static constexpr int UDON_JOINT = 13;
    static constexpr int SOBA = 14;
    static constexpr int EFFECT = 15;
    // A new number must stay below 32, the width of the int masks.
    static constexpr int HAT = 16;
};
