#pragma once
// The advertising facade of the screens, and the receiver of the native side's callbacks: the
// native side names methods of the object that carries this component. The events are
// class-wide and belong to the run (each starts it with one no-op entry); subscribers hold
// subscriptions that remove themselves when they go away.
#include <string>

#include "engine/core/RunEvent.h"
#include "src/core/SingletonComponent.h"

class AdPlugin;

class AdManager : public SingletonComponent<AdManager> {
public:
    /// Raised with true exactly when a reward video paid out.
    static const engine::RunEvent<bool> RewardVideoComplete;
    static const engine::RunEvent<> InterAdClose;
    static const engine::RunEvent<> RewardVideoLoaded;

    void Awake() override;

    void ShowSplashAd();
    void ShowRewardVideo();
    /// Always false: readiness is learnt only from FinishLoadRewardVideo.
    bool CheckCanShowVideo();
    void HideAllAds();
    void ShowInterstitial();
    void PauseSound();
    void ResumeSound();

    // Callbacks of the native side.
    void OnInitNative(const std::string& isRevewing);
    void FinishedPlayingMovieAd(const std::string& isSuccess);
    void FinishInterstial();
    void FinishLoadRewardVideo();
    void CheatReward();
    void CheatInter();

private:
    engine::Ref<AdPlugin> _adPlugin;
};
