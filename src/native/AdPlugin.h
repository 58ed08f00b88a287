#pragma once
// Advertising calls; sent to the common native object.
#include "src/native/NativePlugin.h"

class AdPlugin : public NativePlugin {
public:
    void Init();
    void ShowSplashAd(int playCount);
    void ShowRewardVideo();
    /// Only asks; the answer comes as the callback FinishLoadRewardVideo.
    void CanShowRewardVideo();
    void HideAllAds();
    /// A full-screen advertisement; its closing comes back as the callback FinishInterstial.
    void ShowInterstitial();
};
