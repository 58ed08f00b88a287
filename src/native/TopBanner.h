#pragma once
// The top banner frame: moved up by 60 on very tall screens.
#include "src/native/BannerFrame.h"

class TopBanner : public BannerFrame {
public:
    static constexpr float RISE = 60.0f;
    TopBanner() : BannerFrame(RISE) {}
};
