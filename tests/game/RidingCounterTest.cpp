#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UILabel.h"
#include "src/game/GameManager.h"
#include "src/game/RidingCounter.h"
#include "tests/game/GameTestSupport.h"

namespace {

// Frames are 1/60 s; a ride report comes after the counter's own after-frame pass, as the wig's
// does, so the counter sees it in the next frame.
class RidingCounterTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(runtime->LoadSceneNow("CounterFixture"));
        counter = Find<RidingCounter>();
        label = counter->gameObject()->GetComponent<engine::UILabel>();
        Find<GameManager>()->GameStart();
        AddHook([this](int64_t frame) {
            const bool ride = frame < 1 + static_cast<int64_t>(plan.size()) ? plan[static_cast<size_t>(frame - 1)] : tailRides;
            if (ride) counter->RideWig(); else counter->FallWig();
            if (label->Text() != (texts.empty() ? "" : texts.back())) texts.push_back(label->Text());
            if (counter->CountFloat() == 0.0f && zeroFrame < 0) zeroFrame = frame;
        });
    }
    void Plan(int frames, bool ride) { plan.insert(plan.end(), static_cast<size_t>(frames), ride); }
    int64_t ClearFrame() const {
        const auto ends = Events("game_end");
        return ends.empty() ? -1 : ends.front()["frame"].get<int64_t>();
    }

    RidingCounter* counter = nullptr;
    engine::UILabel* label = nullptr;
    std::vector<bool> plan;
    bool tailRides = true;
    std::vector<std::string> texts;
    int64_t zeroFrame = -1;
};

TEST_F(RidingCounterTest, ThreeSecondsOfRidingCountDownAndClear) {
    EXPECT_FALSE(label->Enabled());
    Frames(179);
    EXPECT_EQ(ClearFrame(), -1);
    Frames(4);
    // Ride reported in frame 1; 180 after-frame passes of 1/60 s later the count is 0 (one
    // more when the float sum of the frame times falls just short of 3).
    EXPECT_NEAR(ClearFrame(), 181, 1);
    EXPECT_EQ(ClearFrame(), zeroFrame) << "the clear comes in the frame the count reaches 0";
    EXPECT_EQ(Events("game_end").front()["cleared"], true);
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_TRUE(label->Enabled());
}

TEST_F(RidingCounterTest, ShortLossKeepsCountingWithTheLabelShown) {
    Plan(60, true);
    Plan(3, false);  // 0.05 s
    Frames(64);
    EXPECT_TRUE(label->Enabled());
    EXPECT_NEAR(counter->CountFloat(), 3.0f - 63.0f / 60.0f, 1e-3);
    Frames(120);
    EXPECT_NEAR(ClearFrame(), 181, 1);
}

TEST_F(RidingCounterTest, LongLossHidesTheLabelAndTheNextRideStartsAgainFromThree) {
    Plan(60, true);
    Plan(12, false);  // 0.2 s
    Frames(61 + 5);
    EXPECT_TRUE(label->Enabled());  // within the 0.1 s grace
    Frames(2);
    EXPECT_FALSE(label->Enabled());
    EXPECT_FALSE(counter->IsRiding());
    const float held = counter->CountFloat();
    Frames(4);
    EXPECT_FLOAT_EQ(counter->CountFloat(), held);  // not running while idle
    Frames(2);  // the ride report of frame 73 restarts the count
    EXPECT_TRUE(label->Enabled());
    EXPECT_EQ(label->Text(), "3");
    EXPECT_NEAR(counter->CountFloat(), 3.0f - 1.0f / 60.0f, 1e-4);
    Frames(200);
    EXPECT_NEAR(ClearFrame(), 73 + 180, 1);
}

TEST_F(RidingCounterTest, CountRunningOutDuringGraceWaitsForTheNextRide) {
    Plan(177, true);
    Plan(5, false);  // the count reaches 0 during these falls
    Plan(1, true);
    Frames(182);
    EXPECT_EQ(ClearFrame(), -1);
    EXPECT_FLOAT_EQ(counter->CountFloat(), 0.0f);
    Frames(2);
    // The ride of frame 183 clears in the pass of frame 184.
    EXPECT_EQ(ClearFrame(), 184);
}

TEST_F(RidingCounterTest, CountRunningOutDuringGraceThenFallingRestartsAtThree) {
    Plan(177, true);
    Plan(12, false);
    Frames(189);
    EXPECT_EQ(ClearFrame(), -1);
    EXPECT_FALSE(counter->IsRiding());
    Frames(2);
    EXPECT_EQ(label->Text(), "3");
    EXPECT_GT(counter->CountFloat(), 2.9f);
}

TEST_F(RidingCounterTest, PausedGameHoldsTheCount) {
    Plan(30, true);
    Frames(31);
    const float before = counter->CountFloat();
    Find<GameManager>()->Pause();
    Frames(60);
    EXPECT_FLOAT_EQ(counter->CountFloat(), before);
    EXPECT_TRUE(counter->IsRiding());
}

} // namespace
