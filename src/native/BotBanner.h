#pragma once
// The bottom banner frame: moved up by 50 on very tall screens.
#include "src/native/BannerFrame.h"

class BotBanner : public BannerFrame {
public:
    static constexpr float RISE = 50.0f;
    BotBanner() : BannerFrame(RISE) {}
};
