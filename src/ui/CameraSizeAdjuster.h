#pragma once
// Sizes its camera so that it shows the same width as a screen of the basis shape at the basis
// size: wider screens see less height, taller ones more.
#include <map>

#include "src/ui/UIAdjuster.h"

enum class AspectRateType { iPhone4 = 0, iPhone5 = 1 };

class CameraSizeAdjuster : public UIAdjuster {
public:
    static void DeclareFields(engine::FieldList<CameraSizeAdjuster>& f);
    /// Width ÷ height of 640 × 960 and 640 × 1136 screens.
    static const std::map<AspectRateType, float> ASPECT_RATE_DICT;

    float _basisCameraSize = 6.0f;
    AspectRateType _basisAspectRateType = AspectRateType::iPhone5;

    void AdjustUI() override;
};
