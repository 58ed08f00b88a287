// Wig variants and decoys on fixtures: held wigs, a bursting decoy, flow areas, burst bars and
// acceleration bars side by side in one scene; the decoy head in a scene of its own (its
// placement is a random draw that the tests script).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/Wig.h"
#include "src/game/WigFragment.h"
#include "src/gimmicks/BurstBar.h"
#include "src/gimmicks/DummyPlayer.h"
#include "src/gimmicks/ExplodeWig.h"
#include "src/gimmicks/MonalisaWig.h"
#include "src/gimmicks/WigFlowArea.h"
#include "tests/game/GameTestSupport.h"

namespace {

// Loads one scene that holds many gimmicks at once. Their clocks all start with the load, so the
// frame counts in a test are measured from SetUp, including for objects the test turns to later.
class DecoysTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(runtime->LoadSceneNow("DecoysFixture"));
    }
    engine::GameObject* Root(const std::string& name) const {
        for (engine::GameObject* root : runtime->GetActiveScene()->RootObjects()) {
            if (root->Name() == name) return root;
        }
        // Recorded as a failure with the name, so the log shows which object the scene lacks.
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }
    // True when all bodies under the wig are kinematic and have their colliders off. One loose
    // piece is enough for false, so a negative answer means that the release has begun, not that
    // each piece was checked as free.
    static bool Held(const Wig* wig) {
        for (auto* body : wig->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>()) {
            if (!body->IsKinematic()) return false;
            if (body->gameObject()->GetComponent<engine::Collider2D>()->Enabled()) return false;
        }
        return true;
    }
};

TEST_F(DecoysTest, AHolderWithOneWigAlwaysReleasesIt) {
    auto* holder = Root("HolderOne")->GetComponent<MonalisaWig>();
    ASSERT_EQ(holder->Wigs().size(), 1u);
    Wig* wig = holder->Wigs().front().Get();
    EXPECT_FLOAT_EQ(holder->GrapLimit(), 0.5f);
    EXPECT_TRUE(Held(wig));
    EXPECT_FALSE(wig->NeedToNotice()) << "a held wig does not count";
    // Read from a piece and not from the wig object, because the pieces have bodies of their own
    // and are what falls.
    const float y = wig->WigFragments().front().Get()->transform().Position().y;
    // 25 frames are 0.42 s and 35 are 0.58 s, on either side of the limit of 0.5 s.
    Frames(25);
    EXPECT_TRUE(Held(wig));
    EXPECT_FLOAT_EQ(wig->WigFragments().front().Get()->transform().Position().y, y) << "held still";
    Frames(10);
    EXPECT_FALSE(Held(wig));
    EXPECT_TRUE(wig->NeedToNotice());
    Frames(30);
    EXPECT_LT(wig->WigFragments().front().Get()->transform().Position().y, y) << "and it falls";
}

TEST_F(DecoysTest, AHolderOfTwoReleasesExactlyOne) {
    auto* holder = Root("HolderTwo")->GetComponent<MonalisaWig>();
    ASSERT_EQ(holder->Wigs().size(), 2u);
    // Three seconds leave time for a second release too, so a holder that let both wigs go would
    // be caught.
    Frames(60 * 3);
    int released = 0;
    for (const auto& ref : holder->Wigs()) {
        Wig* wig = ref.Get();
        released += !Held(wig);
        // Counting must follow holding for both wigs: the one let go counts, the one still held
        // does not.
        EXPECT_EQ(wig->NeedToNotice(), !Held(wig));
    }
    EXPECT_EQ(released, 1);
}

TEST_F(DecoysTest, AnExplodingDecoyBurstsAfterItsDefaultLifeAndItsPiecesVanish) {
    engine::GameObject* exploder = Root("Exploder");
    auto* explode = exploder->GetComponent<ExplodeWig>();
    EXPECT_FLOAT_EQ(explode->LifeTime(), 0.7f);
    // Relies on the order of the children: the two pieces come first and the effect is last.
    engine::GameObject* effect = exploder->transform().Children().back()->gameObject();
    // References, because the pieces are destroyed during the test and must then read as empty.
    engine::Ref<engine::GameObject> p0(exploder->transform().Children()[0]->gameObject());
    engine::Ref<engine::GameObject> p1(exploder->transform().Children()[1]->gameObject());
    const engine::Vector3 middle = (p0.Get()->transform().Position() + p1.Get()->transform().Position()) / 2.0f;
    Frames(40);  // 0.67 s
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_NE(p1.Get()->GetComponent<engine::HingeJoint2D>(), nullptr);
    // 0.7 s is 42 frames; the check at 40 comes before the burst and the one at 43 after it.
    Frames(3);
    ASSERT_TRUE(effect->ActiveSelf()) << "burst at 0.7 s";
    EXPECT_NEAR(effect->transform().Position().x, middle.x, 0.2f);
    EXPECT_NEAR(effect->transform().Position().y, middle.y, 0.2f);
    EXPECT_EQ(p1.Get()->GetComponent<engine::HingeJoint2D>(), nullptr) << "the joints come off";
    for (const auto& p : {p0, p1}) {
        const engine::Vector2 v = p.Get()->GetComponent<engine::Rigidbody2D>()->Velocity();
        EXPECT_LE(std::fabs(v.x), 20.5f);
        EXPECT_LE(std::fabs(v.y), 20.5f);
        // Rules out a piece that was freed but given no speed.
        EXPECT_GT(std::fabs(v.x) + std::fabs(v.y), 0.0f);
    }
    // 125 frames are 2.08 s, a little past the 2 s the pieces have left.
    Frames(60 * 2 + 5);
    EXPECT_FALSE(p0) << "pieces are gone 2 s after the burst";
    EXPECT_FALSE(p1);
}

TEST_F(DecoysTest, AFlowAreaStopsTheWigsThatEnteredItAndDisappears) {
    engine::GameObject* area = Root("FlowArea");
    engine::Ref<engine::GameObject> areaRef(area);
    engine::GameObject* wigObject = runtime->Instantiate("Prefab/GameObject/Wig", false);
    wigObject->transform().SetPosition(area->transform().Position());
    wigObject->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    wigObject->SetActive(true);
    engine::Ref<engine::GameObject> emptyArea(Root("EmptyArea"));
    // Read now, because the empty area will be gone before the checks further down.
    const float emptyLife = emptyArea.Get()->GetComponent<WigFlowArea>()->LifeSpan();
    EXPECT_GE(emptyLife, 0.3f);
    EXPECT_LE(emptyLife, 0.7f);
    Frames(5);
    ASSERT_EQ(area->GetComponent<WigFlowArea>()->Wigs().size(), 1u);
    // 55 frames are 0.92 s, longer than the longest possible life of 0.7 s for the empty area,
    // while the area with the wig is still there. It goes within the next 10 frames.
    Frames(50);  // falling at the end of the area's life
    ASSERT_TRUE(areaRef);
    EXPECT_FALSE(emptyArea) << "an area that no wig entered simply goes";
    Frames(10);
    EXPECT_FALSE(areaRef);
    bool allStopped = true;
    // The stop happened in the frame the area went: right after it the pieces move only by
    // what one step of gravity gives them.
    for (auto* body : wigObject->GetComponentsInChildren<engine::Rigidbody2D>()) {
        // Pieces that had fallen freely for about a second would be several times faster than this
        // limit, so it separates a stopped wig from one that was left alone.
        if (std::fabs(body->Velocity().y) > 1.0f) allStopped = false;
    }
    EXPECT_TRUE(allStopped);
}

TEST_F(DecoysTest, ABurstBarFliesAwayFromTheWigPieceAndOnlyFromAWig) {
    engine::GameObject* bar = Root("BurstBar");
    auto* barBody = bar->GetComponent<engine::Rigidbody2D>();
    EXPECT_TRUE(bar->GetComponent<engine::Collider2D>()->IsTrigger());
    EXPECT_TRUE(barBody->IsKinematic());
    engine::GameObject* wigObject = runtime->Instantiate("Prefab/GameObject/Wig", false);
    // Starts 0.6 above the bar, so the wig falls onto it and the direction away from the wig is
    // down.
    wigObject->transform().SetPosition(bar->transform().Position() + engine::Vector3{0, 0.6f, 0});
    wigObject->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    wigObject->SetActive(true);
    // The frame of the contact is not fixed, so the test waits for it, for one second at most.
    for (int i = 0; i < 60 && !bar->GetComponent<BurstBar>()->HasBurst(); ++i) Frames(1);
    ASSERT_TRUE(bar->GetComponent<BurstBar>()->HasBurst());
    // Gives the released body time to take up its new state and speed.
    Frames(2);
    EXPECT_FALSE(barBody->IsKinematic());
    EXPECT_FALSE(bar->GetComponent<engine::Collider2D>()->Enabled());
    EXPECT_LT(barBody->Velocity().y, -1.0f) << "away from the wig above it";

    // A stone falls through the other bar without setting it off.
    engine::GameObject* quiet = Root("QuietBar");
    Frames(60);
    // Shows first that the stone really passed the bar; without that, an unburst bar would prove
    // nothing.
    EXPECT_LT(Root("Stone")->transform().Position().y, quiet->transform().Position().y - 1.0f);
    EXPECT_FALSE(quiet->GetComponent<BurstBar>()->HasBurst());
    EXPECT_TRUE(quiet->GetComponent<engine::Rigidbody2D>()->IsKinematic());
}

TEST_F(DecoysTest, AccelerationBarsSpeedUpOnlyWigPiecesAndTheDefaultRateChangesNothing) {
    Frames(30);
    const auto speed = [this](const char* name) {
        return Root(name)->GetComponent<engine::Rigidbody2D>()->Velocity().x;
    };
    // From a speed of 1, a factor of 1.05 passes 2 after 15 steps and reaches about 4.3 after 30,
    // so the limit leaves plenty of room.
    EXPECT_GT(speed("FastBarHair"), 2.0f) << "1.05 per step for half a second";
    EXPECT_NEAR(speed("FastBarStone"), 1.0f, 1e-3f) << "not tagged as a wig";
    EXPECT_NEAR(speed("PlainBarHair"), 1.0f, 1e-3f);
    EXPECT_NEAR(speed("PlainBarStone"), 1.0f, 1e-3f);
}

class DummyPlayerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The start delay, then the start x as a fraction of [-1, 1]: x = 0.3.
        engine::Random::Script({0.0, 0.65});
        // Loaded after the script is set, so that the decoy takes the scripted values: -1 + 0.65 ×
        // 2 = 0.3.
        ASSERT_TRUE(runtime->LoadSceneNow("DummyPlayerFixture"));
        decoy = Find<DummyPlayer>();
        ASSERT_NE(decoy, nullptr);
        // The flash is the last child and the wig the first. Both are looked up now because the
        // wig later leaves the decoy and could no longer be found this way.
        flash = decoy->gameObject()->transform().Children().back()->gameObject()->GetComponent<engine::SpriteRenderer>();
        wig = decoy->gameObject()->transform().Children().front()->gameObject();
    }
    DummyPlayer* decoy = nullptr;
    engine::SpriteRenderer* flash = nullptr;
    engine::GameObject* wig = nullptr;
};

TEST_F(DummyPlayerTest, ComesDownWalksTowardsTheCentreTurnsAtTheEdgeAndLosesItsWig) {
    EXPECT_NEAR(decoy->transform().Position().x, 0.3f, 1e-4f);
    // The sign follows from the start at x = 0.3: the centre lies to the left, so the speed is
    // negative.
    EXPECT_FLOAT_EQ(decoy->MoveSpeed(), -1.5f) << "towards the centre first";
    for (auto* body : wig->GetComponentsInChildren<engine::Rigidbody2D>()) EXPECT_TRUE(body->IsKinematic());
    // 3 units down at 3 units per second.
    Frames(30);
    // Half a second at 3 units a second is 1.5 units, from 5 down to 3.5.
    EXPECT_NEAR(decoy->transform().Position().y, 3.5f, 0.1f);
    EXPECT_NEAR(decoy->transform().Position().x, 0.3f, 1e-4f) << "no walking on the way down";
    Frames(31);
    EXPECT_FLOAT_EQ(decoy->transform().Position().y, 2.0f);
    // From 0.3 to -1 takes 1.3 / 1.5 s; then it turns.
    float lowest = 1.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // The lowest point is kept because the decoy has already turned back by the end of the
        // loop: at 0.025 units a frame it needs 52 of the 60 frames to reach -1.
        lowest = std::min(lowest, decoy->transform().Position().x);
    }
    EXPECT_FLOAT_EQ(lowest, -1.0f);
    EXPECT_FLOAT_EQ(decoy->MoveSpeed(), 1.5f);
    EXPECT_TRUE(decoy->WearsWig());
    // With the 60 frames of walking this makes about 1.7 s at the bottom; the check before it was
    // at about 1 s, when the wig was still on.
    Frames(40);  // past 1.5 s at the bottom
    EXPECT_FALSE(decoy->WearsWig());
    EXPECT_NE(wig->transform().Parent(), &decoy->transform()) << "no longer carried";
    for (auto* body : wig->GetComponentsInChildren<engine::Rigidbody2D>()) EXPECT_FALSE(body->IsKinematic());
}

TEST_F(DummyPlayerTest, FlashesOnlyUntilTheWigComesOff) {
    int flashesBefore = 0;
    bool wasLit = false;
    while (decoy->WearsWig()) {
        Frames(1);
        const bool lit = flash->GetColor().a > 0.99f;
        // Counts the start of a flash, so one that stays bright for several frames adds 1.
        if (lit && !wasLit) ++flashesBefore;
        wasLit = lit;
        // Ends the test if the wig never comes off, which would otherwise keep the loop running.
        ASSERT_LT(engine::Time::FrameCount(), 600);
    }
    EXPECT_GT(flashesBefore, 0) << "about 7 % of the frames at the bottom flash";
    Frames(60);  // the last flash fades
    // At about 7 % a frame, 300 frames would bring some 21 flashes, so their absence is not
    // chance.
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        EXPECT_LT(flash->GetColor().a, 0.01f) << "no flashes once the wig is off";
    }
}

} // namespace
