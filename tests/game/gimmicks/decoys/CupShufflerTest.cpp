// The shell game on a fixture: three shufflers side by side (a full run, one that never
// shuffles with a cup already turned, one with a single cup) and real wigs from the template.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/ResourcesFilePath.h"
#include "src/game/Wig.h"
#include "src/gimmicks/CupShuffler.h"
#include "src/gimmicks/Cup.h"
#include "engine/core/Scene.h"
#include "tests/game/GameTestSupport.h"

namespace {

using State = CupShuffler::State;

// Finds the scene's shufflers by object name and gives the tests a snapshot of cup positions and a
// way to drop wigs. The shufflers run at the same time from the moment the scene is loaded, so
// every Frames call moves all of them on, whichever one a test is looking at.
class CupShufflerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(runtime->LoadSceneNow("CupShufflerFixture"));
        for (CupShuffler* s : runtime->FindObjectsOfType<CupShuffler>()) {
            if (s->gameObject()->Name() == "Full") full = s;
            if (s->gameObject()->Name() == "Still") still = s;
            if (s->gameObject()->Name() == "Single") single = s;
            if (s->gameObject()->Name() == "Instant") instant = s;
        }
        // A renamed or missing object leaves its pointer null and stops the test here, before the
        // body uses it.
        ASSERT_TRUE(full && still && single && instant);
    }
    // Returns copies in the order of Cups(), so two snapshots can be compared index by index to
    // follow one cup.
    static std::vector<engine::Vector3> Positions(const CupShuffler* s) {
        std::vector<engine::Vector3> out;
        for (const auto& c : s->Cups()) out.push_back(c.Get()->transform().Position());
        return out;
    }
    // Placed and scaled while inactive, so the wig first enters the physics at the given point and
    // at its small size.
    Wig* DropWig(engine::Vector3 at) {
        engine::GameObject* o = runtime->Instantiate(ResourcesFilePath::PREFAB_WIG, false);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
        o->SetActive(true);
        return o->GetComponent<Wig>();
    }
    CupShuffler* full = nullptr;
    CupShuffler* still = nullptr;
    CupShuffler* single = nullptr;
    CupShuffler* instant = nullptr;
};

TEST_F(CupShufflerTest, FullRunShufflesLowersTurnsAndReleasesTheSpawner) {
    // Taken before the first frame, while the cups still stand where the scene put them.
    const std::vector<engine::Vector3> initial = Positions(full);
    for (const auto& c : full->Cups()) {
        EXPECT_TRUE(c.Get()->GetComponent<engine::Rigidbody2D>()->IsKinematic());
    }
    // Starts with the present state and then grows only on a change, so a state that lasts many
    // frames appears once in the list.
    std::vector<State> seen{full->CurrentState()};
    std::vector<engine::Vector3> lowered;
    std::vector<engine::Vector3> beforeLowering;
    // The limit of 600 frames keeps a stuck shuffler from hanging the test; the assertion after
    // the loop tells a finished run from one that ran out of frames.
    for (int frame = 0; frame < 60 * 10 && full->CurrentState() != State::End; ++frame) {
        const State before = full->CurrentState();
        if (before != State::Up) beforeLowering = Positions(full);
        Frames(1);
        const State now = full->CurrentState();
        if (now != seen.back()) seen.push_back(now);
        // The frame where Up gives way to Rotate is the moment when the lowering is complete and
        // the turning has not yet been seen.
        if (before == State::Up && now == State::Rotate) lowered = Positions(full);
    }
    ASSERT_EQ(full->CurrentState(), State::End);
    // Three shuffles with a wait between them: the last one goes straight on to Up, so there are
    // three Shuffle entries but two WaitShuffle entries.
    const std::vector<State> expected{State::WaitStart, State::Shuffle,     State::WaitShuffle, State::Shuffle,
                                      State::WaitShuffle, State::Shuffle,   State::Up,          State::Rotate,
                                      State::End};
    EXPECT_EQ(seen, expected);

    // Every shuffle ends with the cups exactly on a permutation of where they started.
    std::vector<float> goalsX, initialX;
    for (const auto& p : full->GoalPoints()) goalsX.push_back(p.x);
    for (const auto& p : initial) initialX.push_back(p.x);
    // Only the goals are sorted, so the cups must be listed from left to right in the scene. Goals
    // of 1, -1, 0 sort to -1, 0, 1 and match starts of -1, 0, 1. The comparison is exact, which
    // requires the goals to be the very start values and not recomputed ones.
    std::sort(goalsX.begin(), goalsX.end());
    EXPECT_EQ(goalsX, initialX);

    // Lowered by the set height from where each cup stood before the last shuffle.
    ASSERT_EQ(lowered.size(), 3u);
    for (size_t i = 0; i < lowered.size(); ++i) {
        // Cup i may stand at another x by now, so comparing by index relies on the start points
        // sharing one height.
        EXPECT_NEAR(initial[i].y - lowered[i].y, 0.5f, 1e-4f);
    }
    for (const auto& c : full->Cups()) {
        engine::GameObject* cup = c.Get();
        // The absolute value accepts a half turn reported as 180 or as -180.
        EXPECT_NEAR(std::fabs(cup->transform().EulerAngles().z), 180.0f, 1e-3f);
        auto* body = cup->GetComponent<engine::Rigidbody2D>();
        EXPECT_FALSE(body->IsKinematic()) << "the cups drop free";
        EXPECT_FLOAT_EQ(body->AngularVelocity(), 0.0f);
    }
}

TEST_F(CupShufflerTest, SpawnerStaysInactiveUntilTheCupsHaveTurned) {
    engine::GameObject* spawn = nullptr;
    // The search goes through the scene's root objects because the spawner begins inactive.
    for (engine::GameObject* root : runtime->GetActiveScene()->RootObjects()) {
        if (root->Name() == "Spawn") spawn = root;
    }
    ASSERT_NE(spawn, nullptr);
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Frames(1);
        // Compared in both directions on each frame, so a spawner that wakes one frame early fails
        // just as one that wakes late.
        EXPECT_EQ(spawn->ActiveSelf(), full->CurrentState() == State::End) << "frame " << frame;
        if (full->CurrentState() == State::End) break;
    }
    // Also fails when the loop ran out of frames without the shuffler reaching End.
    EXPECT_TRUE(spawn->ActiveSelf());
}

TEST_F(CupShufflerTest, WithoutShufflesTheCupsStayAndATurnedCupEndsAtOnce) {
    const std::vector<engine::Vector3> initial = Positions(still);
    // 28 frames are 0.47 s, just short of the wait.
    Frames(28);  // the wait is 0.5 s
    EXPECT_EQ(still->CurrentState(), State::WaitStart);
    while (still->CurrentState() == State::WaitStart) Frames(1);
    EXPECT_EQ(still->CurrentState(), State::Rotate) << "straight to turning, with no shuffle";
    Frames(1);
    EXPECT_EQ(still->CurrentState(), State::End) << "the cup standing at 120 degrees has already turned over";
    const std::vector<engine::Vector3> after = Positions(still);
    for (size_t i = 0; i < after.size(); ++i) {
        // Only x is compared: at End the cups may already be dropping, as the full run shows.
        EXPECT_NEAR(after[i].x, initial[i].x, 1e-3f);
    }
}

TEST_F(CupShufflerTest, ASingleCupKeepsItsPlace) {
    const engine::Vector3 start = Positions(single).front();
    for (int frame = 0; frame < 60 * 3 && single->CurrentState() != State::Rotate; ++frame) {
        Frames(1);
        if (single->CurrentState() != State::End) {
            // One cup has only one possible order, so its goal is its own start and any drift here
            // would be an error in the movement. The frame that enters Rotate is checked as well.
            EXPECT_NEAR(Positions(single).front().x, start.x, 1e-4f);
            EXPECT_NEAR(Positions(single).front().y, start.y, 1e-4f);
        }
    }
    EXPECT_EQ(single->CurrentState(), State::Rotate);
}

TEST_F(CupShufflerTest, CatchesOnlyTheFirstWigAndTakesItAwayWhenTheShufflingBegins) {
    engine::Ref<Wig> first(DropWig({0, 0.5f, 0}));
    // A few frames let the physics report the contact between wig and sensor.
    Frames(3);
    ASSERT_EQ(full->CaughtWigs().size(), 1u);
    EXPECT_FALSE(full->gameObject()->GetComponent<engine::Collider2D>()->Enabled()) << "the sensor goes off";
    // Dropped at the same point as the first, so that the switched-off sensor is what makes the
    // difference.
    engine::Ref<Wig> second(DropWig({0, 0.5f, 0}));
    Frames(3);
    EXPECT_EQ(full->CaughtWigs().size(), 1u);
    while (full->CurrentState() == State::WaitStart) Frames(1);
    // One more frame after the state change gives the removal of the wig time to take effect.
    Frames(1);
    EXPECT_FALSE(first) << "the caught wig disappears as the shuffling begins";
    EXPECT_TRUE(second) << "a wig that was not caught stays";
}

TEST_F(CupShufflerTest, AShuffleOfNoLengthJumpsStraightToTheGoals) {
    // A zero shuffle time would divide by zero; the cups land on their goals in one frame.
    for (int frame = 0; frame < 60 && instant->CurrentState() != State::Rotate; ++frame) {
        Frames(1);
        for (size_t i = 0; i < instant->Cups().size(); ++i) {
            const engine::Vector3 p = instant->Cups()[i].Get()->transform().Position();
            // Checked on every frame, because one bad division would leave an infinite or
            // undefined position.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            // Goals are compared while waiting between shuffles, when the cups must already rest
            // on them.
            if (instant->CurrentState() == State::WaitShuffle) {
                EXPECT_FLOAT_EQ(p.x, instant->GoalPoints()[i].x);
            }
        }
    }
    EXPECT_EQ(instant->CurrentState(), State::Rotate);
}

TEST_F(CupShufflerTest, ACupPlacesItselfOnItsCircleAndATurningBodyKeepsTurning) {
    Cup* cup = Find<Cup>();
    ASSERT_NE(cup, nullptr);
    EXPECT_GE(cup->MoveTime(), 1.0f);
    EXPECT_LE(cup->MoveTime(), 2.0f);
    Frames(2);
    const engine::Vector3 p = cup->transform().Position();
    EXPECT_NEAR(p.x, 3.0f, 1e-3f);
    EXPECT_NEAR(p.y, 62.0f, 1e-3f);
    EXPECT_TRUE(cup->gameObject()->GetComponent<engine::Rigidbody2D>()->FreezeRotation());

    engine::GameObject* turner = nullptr;
    for (engine::GameObject* root : runtime->GetActiveScene()->RootObjects()) {
        if (root->Name() == "Turner") turner = root;
    }
    ASSERT_NE(turner, nullptr);
    Frames(60);
    // About 62 frames have run since the scene was loaded. A turn of 90 degrees a second gives 93
    // by then, inside the margin of 5.
    EXPECT_NEAR(turner->transform().EulerAngles().z, 90.0f, 5.0f);
}

} // namespace
