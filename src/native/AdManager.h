#pragma once
// The advertising facade of the screens, and the receiver of the native side's callbacks: the
// native side names methods of the object that carries this component. The events are
// class-wide and live for the whole run; subscribers remove themselves when they go away.
#include <string>

#include "engine/core/Event.h"
#include "src/core/SingletonComponent.h"

class AdPlugin;

class AdManager : public SingletonComponent<AdManager> {
public:
    /// Raised with true exactly when a reward video paid out.
    static inline engine::Event<bool> RewardVideoComplete = [] {
        engine::Event<bool> e;
        e.AddPermanent([](bool) {});
        return e;
    }();
    static inline engine::Event<> InterAdClose = [] {
        engine::Event<> e;
        e.AddPermanent([] {});
        return e;
    }();
    static inline engine::Event<> RewardVideoLoaded = [] {
        engine::Event<> e;
        e.AddPermanent([] {});
        return e;
    }();

    void Awake() override;

    void ShowSplashAd();
    void ShowRewardVideo();
    /// Always false: readiness is learnt only from FinishLoadRewardVideo.
    bool CheckCanShowVideo();
    void HideAllAds();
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
