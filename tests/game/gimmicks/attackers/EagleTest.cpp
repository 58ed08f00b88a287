/*
 * Runs eagles frame by frame in a loaded scene and checks which of them carry a wig that counts,
 * when that wig is let go, when a flap is heard and what the game result changes. A per-frame hook
 * records new eagles, their fake flags and their wigs in three vectors that share one index, so
 * the tests can still ask about an eagle after it is gone. Tests that depend on random draws
 * script them before loading the scene; others make an eagle by hand and give it its times through
 * Init.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/HingeJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/GameManager.h"
#include "src/game/Wig.h"
#include "src/gimmicks/Eagle.h"
#include "src/gimmicks/EagleSpwan.h"
#include "src/game/WigFragment.h"
#include "tests/game/gimmicks/attackers/AttackersTestSupport.h"

namespace {

// Mean height of the wig's remaining pieces. Destroyed pieces are left out of both the sum and the
// count, so they do not pull the mean towards 0. With no pieces left the result is 0, which looks
// the same as a real height of 0.
float PiecesY(const Wig* wig) {
    float y = 0.0f;
    int n = 0;
    for (const auto& f : wig->WigFragments()) {
        if (f) {
            y += f->transform().Position().y;
            ++n;
        }
    }
    return n ? y / static_cast<float>(n) : 0.0f;
}

class EagleTest : public attackers::AttackersTest {
protected:
    /// Eagles in the order they were made, remembered as they appear.
    void Watch() {
        AddHook([this](int64_t) {
            for (Eagle* e : runtime->FindObjectsOfType<Eagle>()) {
                bool known = false;
                // Entries of destroyed eagles stay in the vector, so the indexes of later eagles
                // never shift.
                for (const auto& k : eagles) known |= k.Get() == e;
                if (!known) {
                    eagles.emplace_back(e);
                    // The flag and the wig are stored at first sight, because the eagle may be
                    // gone by the time a test looks at them.
                    fake.push_back(e->IsFake());
                    wigs.emplace_back(e->CarriedWig());
                }
            }
        });
    }
    std::vector<engine::Ref<Eagle>> eagles;
    std::vector<bool> fake;
    std::vector<engine::Ref<Wig>> wigs;
};

TEST_F(EagleTest, TheEagleThatBringsTheDrawToZeroCarriesTheTrueWig) {
    struct Case {
        int drawn;
        std::vector<bool> fakes;
    };
    bool first = true;
    // A draw of 1 makes the first eagle the true one, a draw of 3 the third, and a draw of 0 none
    // of them.
    for (const Case& c : {Case{1, {false, true, true}}, Case{3, {true, true, false, true}}, Case{0, {true, true, true}}}) {
        // One test body plays three scenes, so the fixture is rebuilt by hand between cases; the
        // records are emptied too, or eagles of the last case would be counted again.
        if (!first) {
            TearDown();
            SetUp();
            eagles.clear();
            fake.clear();
            wigs.clear();
        }
        first = false;
        engine::Random::Script({static_cast<double>(c.drawn), 0.5});
        Load("AttackersEagleFixture");
        Watch();
        // Three expected eagles give 186 frames and four give 246: the last one has just appeared
        // and the next is not yet due.
        Frames(static_cast<int>(c.fakes.size()) * 60 + 6);
        ASSERT_EQ(fake.size(), c.fakes.size()) << "one eagle a second, drawn " << c.drawn;
        EXPECT_EQ(fake, c.fakes) << "drawn " << c.drawn;
        for (size_t i = 0; i < wigs.size(); ++i) {
            // A decoy wig may already have gone with its eagle.
            if (!wigs[i]) continue;
            EXPECT_EQ(wigs[i]->NeedToNotice(), !c.fakes[i]) << "only the true wig counts";
            EXPECT_EQ(wigs[i]->transform().Parent(), nullptr) << "the wig hangs by the hinge alone, beside the eagle";
        }
    }
}

TEST_F(EagleTest, TrueWigDropsAfterTheHoldTimeAndDecoysGoWithTheirEagle) {
    // Drawn: the first eagle is true; hold 0.5 + 0.5 × 1 = 1 s; every eagle at the spawner's height.
    engine::Random::Script({1.0, 0.5, 0.5, 0.5});
    Load("AttackersEagleFixture");
    Watch();
    Frames(62);
    ASSERT_EQ(eagles.size(), 1u);
    Eagle* first = eagles[0].Get();
    Wig* trueWig = wigs[0].Get();
    ASSERT_TRUE(first && trueWig);
    EXPECT_TRUE(first->IsHolding());
    // The first eagle comes at about frame 60. Frame 112 is roughly 0.87 s into its hold of 1 s,
    // and frame 132 below is roughly 1.2 s in.
    Frames(50);
    const float startY = PiecesY(trueWig);
    EXPECT_TRUE(first->IsHolding()) << "held for the drawn time";
    Frames(20);
    EXPECT_FALSE(first->IsHolding()) << "let go after 1 s";
    Frames(50);
    EXPECT_LT(PiecesY(trueWig), startY - 0.3f) << "the true wig falls";
    // The second eagle (a decoy) lives 2.5 s and takes its wig with it.
    ASSERT_GE(eagles.size(), 2u);
    engine::Ref<Wig> decoy = wigs[1];
    EXPECT_TRUE(eagles[1]->IsHolding()) << "a decoy is never let go";
    // The second eagle comes at about frame 120 and its 150 frames end near 270; this runs on to
    // frame 342.
    Frames(160);
    EXPECT_FALSE(eagles[1]) << "removed when its life ran out";
    EXPECT_FALSE(decoy) << "the decoy wig goes with it";
    EXPECT_TRUE(wigs[0]) << "the true wig stays";
    EXPECT_FALSE(eagles[0]);
}

TEST_F(EagleTest, TrueEagleThatDiesFirstDropsItsWigThen) {
    // Lifetime 2.5 s, hold drawn at its maximum of 1.5 s would be shorter: the eagle is made by
    // hand with a short life.
    Load("AttackersEagleFixture");
    engine::GameObject* object = runtime->Instantiate("Prefab/GameObject/Eagle");
    ASSERT_TRUE(object);
    Eagle* eagle = object->GetComponent<Eagle>();
    // The hold of 3 s outlasts the life of 0.5 s, so the wig can only come loose through the
    // eagle's end. The checks at 20 and 35 frames lie on either side of 0.5 s.
    eagle->Init(false, 0.5f, 3.0f);
    engine::Ref<Wig> wig = eagle->CarriedWig();
    Frames(20);
    EXPECT_TRUE(eagle->IsHolding());
    Frames(15);
    EXPECT_EQ(runtime->FindObjectOfType<Eagle>(), nullptr) << "gone after 0.5 s";
    ASSERT_TRUE(wig);
    EXPECT_TRUE(wig->NeedToNotice());
    const float y = PiecesY(wig.Get());
    Frames(50);
    EXPECT_LT(PiecesY(wig.Get()), y - 0.3f) << "dropped when the eagle went";
}

TEST_F(EagleTest, FlapSoundsOncePerWingBeatAndOnlyNearTheMiddle) {
    Load("AttackersEagleFixture");
    // With the spawner off, the two eagles placed by hand are the only ones that could flap.
    runtime->FindGameObject("Spawner")->SetActive(false);
    engine::GameObject* near = runtime->Instantiate("Prefab/GameObject/Eagle", false);
    near->transform().SetPosition({1, 2, 0});
    near->SetActive(true);
    near->GetComponent<Eagle>()->Init(true, 100.0f, 100.0f);
    engine::GameObject* far = runtime->Instantiate("Prefab/GameObject/Eagle", false);
    far->transform().SetPosition({30, 2, 0});
    far->SetActive(true);
    far->GetComponent<Eagle>()->Init(true, 100.0f, 100.0f);
    int beats = 0;
    bool wasBeat = false;
    AddHook([&](int64_t) {
        const bool beat = near->GetComponent<engine::SpriteRenderer>()->Sprite() == Eagle::WING_BEAT_SPRITE;
        // Counts the frames where the beat sprite appears, not those where it stays: beat, beat,
        // other, beat adds 2.
        beats += beat && !wasBeat;
        wasBeat = beat;
    });
    gametest::CapturedEvents().clear();
    Frames(180);
    ASSERT_GE(beats, 2);
    // With at least 2 beats, a far eagle that also sounded would double the count and miss the
    // tolerance of 1.
    EXPECT_NEAR(Sounds("SE_FlapWing", "se"), beats, 1) << "once per beat, for the near eagle only";
    EXPECT_GT(near->GetComponent<Eagle>()->CurrentVelocity().x, -2.01f);
    // Three seconds at 2 units a second lead from 1 to about -5; the limit of -4 leaves one unit
    // of slack.
    EXPECT_LT(near->transform().Position().x, 1.0f - 5.0f) << "flies left at 2 units a second";
}

TEST_F(EagleTest, ResultPutsLiveEaglesInTheDefaultLayer) {
    Load("AttackersEagleFixture");
    engine::GameObject* object = runtime->Instantiate("Prefab/GameObject/Eagle");
    Eagle* eagle = object->GetComponent<Eagle>();
    eagle->Init(true, 100.0f, 100.0f);
    auto* renderer = object->GetComponent<engine::SpriteRenderer>();
    EXPECT_NE(renderer->SortingLayerName(), "Default");
    Find<GameManager>()->OnGameResult.Invoke(true);
    EXPECT_EQ(renderer->SortingLayerName(), "Default");
    // Counted after the result but before the eagle is destroyed: an equal count afterwards shows
    // that destruction had no handler left to remove.
    const size_t handlers = Find<GameManager>()->OnGameResult.Count();
    runtime->DestroyImmediate(object);
    EXPECT_EQ(Find<GameManager>()->OnGameResult.Count(), handlers) << "it left the event at the result";
}

} // namespace
