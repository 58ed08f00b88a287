// The reward-video buttons against the advertising facade and a recording native object: the
// base's order of outcome and new query, its single completion, and the skip button's
// subscriptions ending when it is switched off.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/ui/UIButton.h"
#include "src/data/GameDataManager.h"
#include "src/game/CacheManager.h"
#include "src/native/AdManager.h"
#include "src/native/CommonNativeManager.h"
#include "src/ui/RewardButtonAssistant.h"
#include "src/ui/SkipLevelButtonAssistant.h"
#include "tests/game/native/NativeTestSupport.h"

using namespace nativetest;

namespace {

// Plays the native side of a reward video by calling AdManager's callbacks and watches how the
// buttons respond. RecordingReward logs each outcome with the number of native calls made so far,
// which lets a test prove the order of events. The fixture puts CommonNativeManager and AdManager
// on one object before a test makes a button, and keeps the latest button for checks on its
// enabled state.
struct Outcome {
    bool success;
    size_t callsBefore;  // native calls made when the outcome arrived
};

class RecordingReward : public RewardButtonAssistant {
public:
    std::vector<Outcome> outcomes;

protected:
    void OnVideoSuccess(bool isSuccess) override { outcomes.push_back({isSuccess, Calls().size()}); }
};

class RewardButtons : public NativeWorld {
protected:
    void SetUp() override {
        NativeWorld::SetUp();
        engine::GameObject* services = runtime.CreateObject("Services");
        services->AddComponent<CommonNativeManager>();
        ads = services->AddComponent<AdManager>();
    }
    template <class T>
    T* MakeButton() {
        engine::GameObject* object = runtime.CreateObject("Button");
        // Added first, so the button is already there when the assistant joins the object.
        button = object->AddComponent<engine::UIButton>();
        return object->AddComponent<T>();
    }
    size_t CallsOf(const std::string& method) const {
        size_t n = 0;
        for (const auto& c : Calls()) n += c.method == method;
        return n;
    }

    AdManager* ads = nullptr;
    engine::UIButton* button = nullptr;
};

TEST_F(RewardButtons, TheBaseReportsTheOutcomeOnceAndThenAsksAgain) {
    auto* reward = MakeButton<RecordingReward>();
    Frames(2);
    EXPECT_FALSE(button->IsEnabled());
    // Two frames have passed but one query was sent: the button waits for the callback instead of
    // polling.
    EXPECT_EQ(CallsOf("canShowRewardVideo"), 1u);
    ads->FinishLoadRewardVideo();
    Frames(1);
    EXPECT_TRUE(button->IsEnabled());

    reward->ShowAdVideo();
    Frames(1);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_EQ(CallsOf("showRewardVideo"), 1u);
    const size_t before = Calls().size();
    ads->FinishedPlayingMovieAd("true");
    ASSERT_EQ(reward->outcomes.size(), 1u);
    EXPECT_TRUE(reward->outcomes[0].success);
    // The outcome comes first, the new availability query after it.
    EXPECT_EQ(reward->outcomes[0].callsBefore, before);
    EXPECT_EQ(CallsOf("canShowRewardVideo"), 2u);
    ads->FinishedPlayingMovieAd("true");  // not asked for: no outcome
    EXPECT_EQ(reward->outcomes.size(), 1u);
}

TEST_F(RewardButtons, ASkipButtonSwitchedOffNoLongerHearsTheAdvertising) {
    engine::Prefs::SetString(GameDataManager::HIGH_SCORE_KEY, "6");
    runtime.CreateObject("Cache")->AddComponent<CacheManager>()->StageNo = 7;
    auto* skip = MakeButton<SkipLevelButtonAssistant>();
    Frames(2);
    EXPECT_FALSE(skip->IsEnabled());
    skip->gameObject()->SetActive(false);
    ads->FinishLoadRewardVideo();
    ads->FinishedPlayingMovieAd("true");
    // Both callbacks arrived while the object was off; had they been kept or still heard, the
    // button would be enabled or the stored 6 changed.
    skip->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_FALSE(skip->IsEnabled());
    EXPECT_EQ(engine::Prefs::GetString(GameDataManager::HIGH_SCORE_KEY), "6");
}

} // namespace
