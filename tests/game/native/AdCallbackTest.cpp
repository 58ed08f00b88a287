// What the native side's callbacks do once they reach the advertising manager.
#include "src/native/AdManager.h"
#include "src/native/CommonNativeManager.h"
#include "tests/game/native/NativeTestSupport.h"

using namespace nativetest;

namespace {
// Sends callbacks by object and method name, as the native side does, and records which of the
// advertising manager's static events they raise. SetUp creates the managers and subscribes
// counters before it empties the list of native calls, so a test sees only the calls it caused
// itself.
class AdCallbacks : public NativeWorld {
protected:
    void SetUp() override {
        NativeWorld::SetUp();
        Add<CommonNativeManager>("Services");
        ads = Add<AdManager>("AdReceiver");
        _complete = AdManager::RewardVideoComplete.Add([this](bool ok) { completions.push_back(ok); });
        _loaded = AdManager::RewardVideoLoaded.Add([this] { ++loads; });
        _inter = AdManager::InterAdClose.Add([this] { ++interCloses; });
        Calls().clear();
    }
    void TearDown() override {
        // The events are static and outlive the fixture, while the handlers capture this, so they
        // must go first.
        _complete.Reset();
        _loaded.Reset();
        _inter.Reset();
        NativeWorld::TearDown();
    }
    void Callback(const std::string& method, const std::string& arg = "") {
        engine::NativeCallbacks::Send("AdReceiver", method, arg);
        // Send only queues the callback; it is delivered during the next frame.
        Frames(1);
    }

    AdManager* ads = nullptr;
    std::vector<bool> completions;
    int loads = 0;
    int interCloses = 0;

private:
    engine::Subscription _complete;
    engine::Subscription _loaded;
    engine::Subscription _inter;
};
} // namespace

TEST_F(AdCallbacks, OnlyTheExactTextTrueIsASuccess) {
    for (const char* text : {"true", "TRUE", "True", "1", "", "true ", "false"}) Callback("FinishedPlayingMovieAd", text);
    // Seven texts give seven completions: a wrong case or a trailing blank reports failure, but is
    // never dropped.
    EXPECT_EQ(completions, (std::vector<bool>{true, false, false, false, false, false, false}));
}

TEST_F(AdCallbacks, CheatsRaiseTheirEventsWithoutNativeCalls) {
    Callback("CheatReward");
    Callback("CheatInter");
    Callback("FinishInterstial");
    EXPECT_EQ(completions, (std::vector<bool>{true}));
    // CheatInter and FinishInterstial each raise the close event once, hence two.
    EXPECT_EQ(interCloses, 2);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(AdCallbacks, ALoadedVideoStillAnswersFalse) {
    Callback("FinishLoadRewardVideo");
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(ads->CheckCanShowVideo());
}

TEST_F(AdCallbacks, EventsStartWithANoOpAndCountEachSubscription) {
    // One entry of the class, one of this fixture; a second subscription of the same handler runs twice.
    EXPECT_EQ(AdManager::RewardVideoComplete.Count(), 2u);
    engine::Subscription again = AdManager::RewardVideoComplete.Add([this](bool ok) { completions.push_back(ok); });
    Callback("CheatReward");
    again.Reset();
    // One callback, two entries: the handler of the fixture and its copy each add a true.
    EXPECT_EQ(completions, (std::vector<bool>{true, true}));
}

TEST_F(AdCallbacks, InitNoticeAndUnknownNamesChangeNothing) {
    Callback("OnInitNative", "true");
    Callback("ShowRewardVideo");  // a public method, but not one the native side may call
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(Calls().empty());
    // One line for two callbacks: OnInitNative is accepted silently, and only the refused name is
    // logged.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("ShowRewardVideo"), std::string::npos);
}
