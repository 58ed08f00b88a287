#pragma once
// Sprite sorting layers, in draw order; the wig layers order the hair art.
class SortingLayerName {
public:
    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* WIG_BACK = "WigBack";
    static constexpr const char* WIG = "Wig";
    static constexpr const char* WIG_FRONT = "WigFront";
};
