/*
 * Passes advertising requests from the game to an AdPlugin on the same object and turns native
 * callbacks into events. Requests go out through _adPlugin and are dropped while it is null.
 * Answers come in through methods registered by name, which raise the matching event for its
 * subscribers. The events live in a service rather than in the component, so they do not depend on
 * one AdManager instance.
 */
#include "src/native/AdManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Services.h"
#include "engine/native/NativeCallbacks.h"
#include "src/audio/BGMManager.h"
#include "src/data/UserData.h"
#include "src/native/AdPlugin.h"

WIGDROP_COMPONENT(AdManager);

namespace {
struct AdEvents final : engine::Service {
    engine::Event<bool> rewardVideoComplete;
    engine::Event<> interAdClose;
    engine::Event<> rewardVideoLoaded;
    AdEvents() {
        rewardVideoComplete.AddPermanent([](bool) {});
        interAdClose.AddPermanent([] {});
        rewardVideoLoaded.AddPermanent([] {});
    }
};
// Services hands out the one AdEvents that the three accessors below share, so raising and
// subscribing meet at the same event.
AdEvents& TheEvents() { return engine::Services::Get<AdEvents>(); }
engine::Event<bool>& RewardVideoCompleteEvent() { return TheEvents().rewardVideoComplete; }
engine::Event<>& InterAdCloseEvent() { return TheEvents().interAdClose; }
engine::Event<>& RewardVideoLoadedEvent() { return TheEvents().rewardVideoLoaded; }
} // namespace

// The handles are built from accessor addresses, not from event objects; each accessor looks the
// service up when it is called.
const engine::RunEvent<bool> AdManager::RewardVideoComplete(&RewardVideoCompleteEvent);
const engine::RunEvent<> AdManager::InterAdClose(&InterAdCloseEvent);
const engine::RunEvent<> AdManager::RewardVideoLoaded(&RewardVideoLoadedEvent);

namespace {
// The initialiser of this constant does the registering; its value is not used. The names are a
// contract with the native side, so even an odd spelling such as FinishInterstial has to stay the
// same on both sides.
[[maybe_unused]] const bool g_callable = [] {
    using engine::NativeCallbacks;
    NativeCallbacks::RegisterCallable<AdManager>("OnInitNative", &AdManager::OnInitNative);
    NativeCallbacks::RegisterCallable<AdManager>("FinishedPlayingMovieAd", &AdManager::FinishedPlayingMovieAd);
    NativeCallbacks::RegisterCallable<AdManager>("FinishInterstial", &AdManager::FinishInterstial);
    NativeCallbacks::RegisterCallable<AdManager>("FinishLoadRewardVideo", &AdManager::FinishLoadRewardVideo);
    NativeCallbacks::RegisterCallable<AdManager>("CheatReward", &AdManager::CheatReward);
    NativeCallbacks::RegisterCallable<AdManager>("CheatInter", &AdManager::CheatInter);
    NativeCallbacks::RegisterCallable<AdManager>("PauseSound", &AdManager::PauseSound);
    NativeCallbacks::RegisterCallable<AdManager>("ResumeSound", &AdManager::ResumeSound);
    return true;
}();
} // namespace

void AdManager::Awake() {
    // A duplicate leaves before it adds a plugin, so only the registered instance initialises one.
    if (Instance() != this) {
        engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    AdPlugin* plugin = gameObject()->AddComponent<AdPlugin>();
    _adPlugin = plugin;
    plugin->Init();
}

void AdManager::ShowSplashAd() {
    if (AdPlugin* plugin = _adPlugin.Get()) plugin->ShowSplashAd(UserData::PlayCount());
}

void AdManager::ShowRewardVideo() {
    if (AdPlugin* plugin = _adPlugin.Get()) plugin->ShowRewardVideo();
}

bool AdManager::CheckCanShowVideo() {
    if (AdPlugin* plugin = _adPlugin.Get()) plugin->CanShowRewardVideo();
    return false;
}

void AdManager::ShowInterstitial() {
    if (AdPlugin* plugin = _adPlugin.Get()) plugin->ShowInterstitial();
}

void AdManager::HideAllAds() {
    if (AdPlugin* plugin = _adPlugin.Get()) plugin->HideAllAds();
}

// The two sound methods are callable by name as well, and do nothing while no music manager
// exists.
void AdManager::PauseSound() {
    if (BGMManager* music = BGMManager::Instance()) music->StopBGM();
}

void AdManager::ResumeSound() {
    if (BGMManager* music = BGMManager::Instance()) music->PlayBGM();
}

void AdManager::OnInitNative(const std::string& isRevewing) {}

// Only the exact text "true" counts as a payout; "True", "1" or an empty text raise the event with
// false.
void AdManager::FinishedPlayingMovieAd(const std::string& isSuccess) { RewardVideoComplete.Invoke(isSuccess == "true"); }

void AdManager::FinishInterstial() { InterAdClose.Invoke(); }

void AdManager::FinishLoadRewardVideo() { RewardVideoLoaded.Invoke(); }

// Raises the same event as a real payout, so subscribers cannot tell the two apart.
void AdManager::CheatReward() { RewardVideoComplete.Invoke(true); }

void AdManager::CheatInter() { InterAdClose.Invoke(); }
