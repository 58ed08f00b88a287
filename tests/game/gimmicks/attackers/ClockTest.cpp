/*
 * Checks two gimmicks that share one fixture scene: the clock, which frees one of its two wigs
 * once its hands stop, and the cracker, which holds its pieces and then throws them. The clock's
 * choice is fixed by scripted random draws, so both outcomes are played in turn. Times are counted
 * in frames at 60 a second, with checks placed shortly before and after each change.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/game/Wig.h"
#include "engine/ui/TweenPosition.h"
#include "src/gimmicks/Clock.h"
#include "src/gimmicks/Cracker.h"
#include "tests/game/gimmicks/attackers/AttackersTestSupport.h"

namespace {

class ClockTest : public attackers::AttackersTest {
protected:
    // Held means every body found is kinematic, every collider is off and the wig asks for no
    // notice. This is not the plain opposite of Free: a half-released wig fails both.
    static bool Frozen(const Wig* wig) {
        for (auto* b : wig->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>()) {
            if (!b->IsKinematic()) return false;
        }
        for (auto* c : wig->gameObject()->GetComponentsInChildren<engine::Collider2D>(true)) {
            if (c->Enabled()) return false;
        }
        return !wig->NeedToNotice();
    }
    static bool Free(const Wig* wig) {
        for (auto* b : wig->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>()) {
            if (b->IsKinematic()) return false;
        }
        for (auto* c : wig->gameObject()->GetComponentsInChildren<engine::Collider2D>(true)) {
            if (!c->Enabled()) return false;
        }
        return wig->NeedToNotice();
    }
};

TEST_F(ClockTest, HandsTurnThenExactlyOneWigGoesFree) {
    struct Case {
        double draw;  // of the 50 % chance: below 50 picks the hour hand
        bool hourFreed;
    };
    bool first = true;
    for (const Case& c : {Case{0, true}, Case{99, false}}) {
        if (!first) {
            // The second case needs a fresh runtime. GoogleTest itself does the setup before the
            // first case and the teardown after the last, so only the step between them is done by
            // hand.
            TearDown();
            SetUp();
        }
        first = false;
        // Set after SetUp, because TearDown clears the script, and before the scene loads, so that
        // its draws come from here. The second number decides: 0 is below 50 and frees the hour
        // wig, 99 frees the minute wig.
        engine::Random::Script({0.5, c.draw});
        Load("AttackersClockFixture");
        Clock* clock = Find<Clock>();
        Wig* hour = clock->HourWig();
        Wig* minute = clock->MinuteWig();
        ASSERT_TRUE(hour && minute);
        EXPECT_TRUE(Frozen(hour));
        EXPECT_TRUE(Frozen(minute));
        engine::GameObject* minuteHand = Object("MinuteHand");
        engine::GameObject* hourHand = Object("HourHand");
        // Half a second: the minute hand turns -60 degrees and reads 300, the hour hand turns -1
        // and reads 359.
        Frames(30);
        // −120 °/s for the minute hand, 1/60 of it for the hour hand.
        EXPECT_NEAR(minuteHand->transform().EulerAngles().z, 360.0f - 60.0f, 1.5f);
        EXPECT_NEAR(hourHand->transform().EulerAngles().z, 360.0f - 1.0f, 0.1f);
        EXPECT_TRUE(Frozen(hour) && Frozen(minute)) << "both held while the hands turn";
        // 62 frames in all, just over 1 s, by which time the choice has been made.
        Frames(32);
        EXPECT_EQ(Free(hour), c.hourFreed);
        EXPECT_EQ(Free(minute), !c.hourFreed);
        EXPECT_EQ(Frozen(hour), !c.hourFreed) << "the other stays frozen";
        const float stopped = minuteHand->transform().EulerAngles().z;
        // A hand still turning would move another 60 degrees in these frames.
        Frames(30);
        EXPECT_FLOAT_EQ(minuteHand->transform().EulerAngles().z, stopped) << "the hands stop";
    }
}

TEST_F(ClockTest, CrackerHoldsItsPiecesThenThrowsThemToItsSide) {
    Load("AttackersClockFixture");
    Cracker* cracker = Find<Cracker>();
    ASSERT_EQ(cracker->Bodies().size(), 1u);
    auto* piece = Object("Piece")->GetComponent<engine::Rigidbody2D>();
    EXPECT_TRUE(piece->IsKinematic());
    // 110 frames are 1.83 s, still inside the 2 s; the 15 below make 2.08 s, just past it.
    Frames(110);
    EXPECT_TRUE(piece->IsKinematic()) << "armed for the default 2 s";
    EXPECT_EQ(Sounds("SE_Cracker", "se"), 0);
    Frames(15);
    EXPECT_FALSE(piece->IsKinematic());
    // One sound, after none before, shows that it fired once.
    EXPECT_EQ(Sounds("SE_Cracker", "se"), 1);
    EXPECT_TRUE(Object("Paper")) << "the paper effect shows";
    EXPECT_LT(piece->Velocity().x, -0.5f) << "a right-hand cracker throws to the left";
    EXPECT_GT(piece->Velocity().y, 2.0f);
    EXPECT_GT(piece->AngularVelocity(), 0.0f);
    EXPECT_TRUE(Object("Cracker")->GetComponent<engine::TweenPosition>()->Enabled()) << "it jumps back";
}

} // namespace
