/*
 * Follows one launch of the cannon from the hidden wig through the shot, the stop in the air and
 * the release to the fall. The fixture loads the cannon's scene over the base scene and keeps the
 * cannon and its wig, whose rigid bodies the helpers read. The test is a single timeline at 60
 * frames a second, so each frame count builds on those before it, and changing one shifts every
 * later check.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/TweenPosition.h"
#include "src/game/Wig.h"
#include "src/gimmicks/Cannon.h"
#include "tests/game/gimmicks/attackers/AttackersTestSupport.h"

namespace {

class CannonTest : public attackers::AttackersTest {
protected:
    void SetUp() override {
        AttackersTest::SetUp();
        Load("AttackersCannonFixture");
        cannon = Find<Cannon>();
        // Both must exist before the wig is dereferenced on the next line.
        ASSERT_TRUE(cannon && cannon->TargetWig());
        wigObject = cannon->TargetWig()->gameObject();
    }
    bool AllKinematic() const {
        for (auto* b : wigObject->GetComponentsInChildren<engine::Rigidbody2D>(true)) {
            if (!b->IsKinematic()) return false;
        }
        return true;
    }
    // Mean height of the wig's bodies, so one tumbling piece does not decide the result; there
    // must be at least one body.
    float PiecesY() const {
        float y = 0.0f;
        int n = 0;
        for (auto* b : wigObject->GetComponentsInChildren<engine::Rigidbody2D>(true)) {
            y += b->Position().y;
            ++n;
        }
        return y / static_cast<float>(n);
    }
    Cannon* cannon = nullptr;
    engine::GameObject* wigObject = nullptr;
};

TEST_F(CannonTest, WaitsHiddenThenFiresStopsInTheAirAndFallsOn) {
    EXPECT_FALSE(wigObject->ActiveSelf()) << "hidden until the launch";
    EXPECT_FLOAT_EQ(wigObject->transform().LocalScale().x, 0.1f);
    EXPECT_FALSE(cannon->gameObject()->GetComponent<engine::TweenPosition>()->Enabled());
    Frames(55);
    EXPECT_FALSE(cannon->Launched());
    // 55 + 8 = 63 frames, or 1.05 s, just past the delay; 55 frames were 0.92 s.
    Frames(8);
    ASSERT_TRUE(cannon->Launched()) << "after the 1 s delay";
    EXPECT_EQ(Sounds("SE_Launch", "se"), 1);
    EXPECT_TRUE(Object("Smoke")->ActiveSelf());
    EXPECT_TRUE(wigObject->ActiveSelf());
    Frames(10);
    EXPECT_GT(PiecesY(), -1.5f) << "flies up out of the muzzle";
    EXPECT_FALSE(AllKinematic());
    Frames(20);  // 0.5 s after the launch
    ASSERT_TRUE(AllKinematic()) << "stopped in the air";
    const float stoppedY = PiecesY();
    // A pause of the game in the middle lengthens nothing in game time.
    engine::Time::SetTimeScale(0.0f);
    // 120 frames would be 2 s, longer than the whole hold, if paused time counted.
    Frames(120);
    engine::Time::SetTimeScale(1.0f);
    Frames(55);
    EXPECT_TRUE(AllKinematic()) << "held for the drawn 1 s";
    EXPECT_NEAR(PiecesY(), stoppedY, 0.05f) << "and holding still";
    // The stop came about 30 frames after the launch, near frame 90. The unpaused count is now 93
    // + 55 + 8 = 156, so the 1 s hold has just run out.
    Frames(8);
    EXPECT_FALSE(AllKinematic()) << "released 1 s after it stopped";
    Frames(90);
    EXPECT_NEAR(wigObject->transform().LocalScale().x, 0.7f, 1e-3f) << "grown in 1.5 s";
    Frames(200);
    EXPECT_LT(PiecesY(), stoppedY) << "and falls";
}

} // namespace
