// The hazards that take the wig, on a small fixture scene: contacts are handed to the hazards
// the way the physics reports them, so each case controls exactly which collider arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/TweenRotation.h"
#include "src/game/GameManager.h"
#include "src/game/Wig.h"
#include "src/game/WigFragment.h"
#include "src/game/WigSpawner.h"
#include "src/gimmicks/Ice.h"
#include "src/gimmicks/Scissors.h"
#include "src/gimmicks/WigCatcher.h"
#include "src/gimmicks/WigToUdon.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::Collider2D;
using engine::GameObject;
using engine::Rigidbody2D;

// Loads the hazard fixture scene for each test and keeps the colliders that tests pass by hand to
// OnTriggerEnter2D. The helpers put wigs and ice blocks far to the side, so a hazard reacts to the
// handed contact and not to a chance meeting.
class HazardsTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A failed assert here ends SetUp, and gtest then skips the test body, so no test runs
        // with the members below still null. The three name lookups further down are dereferenced
        // directly, so the scene must hold those objects.
        ASSERT_TRUE(runtime->LoadSceneNow("HazardFixture"));
        gm = Find<GameManager>();
        head = runtime->FindGameObject("Skin0")->GetComponent<Collider2D>();
        line = runtime->FindGameObject("GameOverLine")->GetComponent<Collider2D>();
        wall = runtime->FindGameObject("Wall")->GetComponent<Collider2D>();
    }
    /// A wig far off to the side, where it meets nothing while it falls.
    Wig* MakeWig(float x = 100.0f) {
        // Position and scale are set before SetActive(true), so the wig is already in its place
        // and at its size when it becomes active.
        GameObject* o = runtime->Instantiate("Prefab/GameObject/Wig", false);
        o->transform().SetPosition({x, 0.0f, 0.0f});
        o->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
        o->SetActive(true);
        return o->GetComponent<Wig>();
    }
    Ice* MakeIce() {
        GameObject* o = runtime->Instantiate("Prefab/GameObject/Ice", false);
        o->transform().SetPosition({100.0f, 0.0f, 0.0f});
        o->SetActive(true);
        return o->GetComponent<Ice>();
    }
    // Wraps the piece-to-collider step, because the hazards receive a collider and must find the
    // wig from it. The index is checked by at(), so a wig with too few pieces fails the test
    // instead of reading past the end.
    static Collider2D* PieceCollider(Wig* wig, size_t index) {
        return wig->WigFragments().at(index)->gameObject()->GetComponent<Collider2D>();
    }
    // Adds up the enabled flags as 0 or 1. The tests read 0 as a wig that can touch nothing, and a
    // result equal to the number of pieces as a wig that is fully solid again.
    static int EnabledColliders(GameObject* o) {
        int n = 0;
        for (Collider2D* c : o->GetComponentsInChildren<Collider2D>(true)) n += c->Enabled();
        return n;
    }
    /// Pieces of the wig that turn (a torque given to a piece without any inertia does nothing).
    static int TurningPieces(Wig* wig) {
        int n = 0;
        // The null checks come first, so an empty slot or a piece without a body counts as not
        // turning. Taking the absolute value counts both directions of spin, and the threshold of
        // 1 leaves out pieces that barely rotate.
        for (const auto& f : wig->WigFragments()) n += f && f->Body() && std::fabs(f->Body()->AngularVelocity()) > 1.0f;
        return n;
    }
    // Counts over the whole test so far: reading the events does not use them up, so a later call
    // returns a running total and not the sounds since the last call.
    static int Sounds(const std::string& name) {
        int n = 0;
        for (const auto& e : Events("sound")) n += e.value("name", "") == name;
        return n;
    }

    GameManager* gm = nullptr;
    Collider2D* head = nullptr;
    Collider2D* line = nullptr;
    Collider2D* wall = nullptr;
};

TEST_F(HazardsTest, IceShattersOnTheHeadAndThrowsTheWigUp) {
    Ice* ice = MakeIce();
    // Fetched before the block breaks, since the wig is detached by the shatter and the test goes
    // on following it by this pointer.
    Wig* wig = ice->FrozenWig();
    ASSERT_NE(wig, nullptr);
    EXPECT_EQ(EnabledColliders(wig->gameObject()), 0) << "the frozen wig touches nothing";
    Frames(2);

    ice->OnTriggerEnter2D(wall);
    EXPECT_FALSE(ice->IsShattered()) << "neither head nor bottom line";
    EXPECT_EQ(Sounds("SE_BrokenMirror"), 0);

    ice->OnTriggerEnter2D(head);
    // The flag, sound, detached parent and disabled collider are checked with no frame in between,
    // so they must change inside the contact call. The removed body and the speeds are only read
    // after two more frames.
    EXPECT_TRUE(ice->IsShattered());
    EXPECT_EQ(Sounds("SE_BrokenMirror"), 1);
    EXPECT_EQ(wig->transform().Parent(), nullptr) << "the wig leaves the block";
    EXPECT_EQ(ice->gameObject()->GetComponent<Collider2D>()->Enabled(), false);
    Frames(2);
    EXPECT_EQ(ice->gameObject()->GetComponent<Rigidbody2D>(), nullptr);
    ASSERT_NE(wig->WigFragments().front()->Body(), nullptr);
    EXPECT_GT(wig->WigFragments().front()->Body()->Velocity().y, 0.0f) << "thrown up";
    // Doubling the count asks for more than half of the pieces without integer division: of 20
    // pieces, 10 turning gives 20 > 20 and fails, while 11 passes.
    EXPECT_GT(TurningPieces(wig) * 2, static_cast<int>(wig->WigFragments().size())) << "the thrown pieces tumble";
    // The shards fly free, each with its own body, and the wig may land again half a second on.
    GameObject* shard = runtime->FindGameObject("Ice0");
    ASSERT_NE(shard, nullptr);
    EXPECT_NE(shard->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(shard->transform().Parent(), nullptr);
    EXPECT_EQ(EnabledColliders(wig->gameObject()), 0);
    // Two frames after the shatter the wig's colliders are still off. With these 30 it is 32
    // frames, about 0.53 s at 60 frames a second, just past the half second.
    Frames(30);
    EXPECT_EQ(EnabledColliders(wig->gameObject()), static_cast<int>(wig->WigFragments().size()));
    // Brings the total since the shatter to 192 frames, or 3.2 s, a little beyond the shards' 3 s.
    Frames(160);
    EXPECT_EQ(runtime->FindGameObject("Ice0"), nullptr) << "shards vanish after 3 s";
    EXPECT_NE(runtime->FindGameObject("Ice"), nullptr) << "the empty block stays";
}

TEST_F(HazardsTest, AnEmptyBlockShattersWithTheSoundAndThrowsNoWig) {
    Ice* ice = MakeIce();
    // Kept only to print its address if the check below fails. It must not be dereferenced after
    // RemoveWig, as the object may be gone by then.
    GameObject* frozen = ice->FrozenWig()->gameObject();
    ice->RemoveWig();
    // The block forgets its wig at once, while the search for wigs in the scene waits a frame for
    // the object itself to disappear.
    EXPECT_EQ(ice->FrozenWig(), nullptr);
    Frames(1);
    EXPECT_EQ(runtime->FindObjectsOfType<Wig>().size(), 0u) << frozen;
    ice->OnTriggerEnter2D(head);
    EXPECT_EQ(Sounds("SE_BrokenMirror"), 1);
    EXPECT_TRUE(ice->IsShattered());
}

TEST_F(HazardsTest, ABlockThatReachesTheBottomLineTakesItsWigAlong) {
    gm->GameStart();
    // The empty block has to go first: the second block ends the game, after which a quiet result
    // for the decoy would prove nothing.
    Ice* decoy = MakeIce();
    decoy->RemoveWig();
    decoy->OnTriggerEnter2D(line);
    Frames(1);
    EXPECT_TRUE(gm->IsPlayingGame()) << "an empty block lost is nothing";
    EXPECT_TRUE(Events("game_end").empty());

    Ice* ice = MakeIce();
    ice->OnTriggerEnter2D(line);
    Frames(1);
    // Zero blocks covers the decoy as well, so a block is removed at the line whether or not it
    // still holds a wig.
    EXPECT_EQ(runtime->FindObjectsOfType<Ice>().size(), 0u);
    EXPECT_EQ(runtime->FindObjectsOfType<Wig>().size(), 0u);
    // With the only wig gone the stage could never end: it is a miss.
    ASSERT_EQ(Events("game_end").size(), 1u);
    EXPECT_EQ(Events("game_end")[0]["cleared"], false);
    EXPECT_EQ(Events("game_end")[0]["cause"], "frozen");
}

// A count of n above zero allows n - 1 cuts, and the nth wig breaks the blades and passes whole.
// With {2, 3, 1, true} the first wig is cut, the second breaks the scissors and the third meets
// broken blades. Zero and negative counts never break in these cases, so each wig is cut.
struct CutCase {
    int cuttingNum;
    int wigs;
    int cut;          // wigs cut before the blades break (or all, when they never break)
    bool breaks;
};

class ScissorsCountTest : public HazardsTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(ScissorsCountTest, CutsUntilTheCountIsUsedUpThenBreaks) {
    const CutCase c = GetParam();
    // Bounds equal to the case's count give exactly that count.
    const std::string name = "Cut" + (c.cuttingNum < 0 ? "Neg" + std::to_string(-c.cuttingNum) : std::to_string(c.cuttingNum));
    // The scene holds one pair of scissors per count, named after it: 2 looks up "Cut2" and -1
    // looks up "CutNeg1". A new count among the cases needs a matching object in the scene.
    GameObject* object = runtime->FindGameObject(name);
    ASSERT_NE(object, nullptr) << name;
    Scissors* scissors = object->GetComponent<Scissors>();
    EXPECT_EQ(scissors->CuttingNum(), c.cuttingNum);

    int cut = 0;
    for (int i = 0; i < c.wigs; ++i) {
        // Each wig starts 10 units beside the last, at 100, 110 and 120, so that they stay clear
        // of each other.
        Wig* wig = MakeWig(100.0f + 10.0f * static_cast<float>(i));
        Frames(1);
        // Several pieces of one wig reach the blades in the same step: the wig counts once.
        scissors->OnTriggerEnter2D(PieceCollider(wig, 9));
        scissors->OnTriggerEnter2D(PieceCollider(wig, 10));
        // A cut clears this flag, while a wig that breaks the blades or comes later keeps it. That
        // makes it the test's sign for counting real cuts.
        if (!wig->NeedToNotice()) {
            ++cut;
            EXPECT_EQ(EnabledColliders(wig->gameObject()), 0);
            // The hinge of a struck piece is switched off, which is what lets the chain come
            // apart.
            EXPECT_FALSE(wig->WigFragments()[9]->gameObject()->GetComponent<engine::HingeJoint2D>()->Enabled());
        }
    }
    EXPECT_EQ(cut, c.cut);
    EXPECT_EQ(scissors->IsBroken(), c.breaks);
    EXPECT_EQ(Sounds("SE_Cut"), c.cut);
    // Each cut wig is reported lost, so a stage checker can tell a cut from a fall.
    EXPECT_EQ(static_cast<int>(Events("wig_lost").size()), c.cut);
    for (const auto& e : Events("wig_lost")) EXPECT_EQ(e["cause"], "cut");
    EXPECT_EQ(Sounds("SE_Cut2"), c.breaks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, ScissorsCountTest,
                         ::testing::Values(CutCase{1, 2, 0, true}, CutCase{2, 2, 1, true}, CutCase{2, 3, 1, true},
                                           CutCase{0, 3, 3, false}, CutCase{-1, 2, 2, false}),
                         [](const ::testing::TestParamInfo<CutCase>& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so the minus sign is spelled out: a count of -1 with two wigs
                             // becomes "CountMinus1Wigs2". The number of wigs is part of the name
                             // because two cases share the count 2 and names must be unique.
                             const int n = info.param.cuttingNum;
                             return "Count" + (n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n)) + "Wigs" +
                                    std::to_string(info.param.wigs);
                         });

TEST_F(HazardsTest, BrokenScissorsDropTheirBladesAndRemoveTheSpawnerSoonAfter) {
    Scissors* scissors = Find<Scissors>();
    // The scene has several scissors and Find returns one of them. The two contacts below break
    // the blades only if its count is 2, so this is pinned first.
    ASSERT_EQ(scissors->CuttingNum(), 2);
    WigSpawner* spawner = Find<WigSpawner>();
    spawner->SetSpawnDelay(0.5f);
    Wig* first = MakeWig(100.0f);
    Wig* second = MakeWig(110.0f);
    Frames(1);
    scissors->OnTriggerEnter2D(PieceCollider(first, 0));
    scissors->OnTriggerEnter2D(PieceCollider(second, 0));
    ASSERT_TRUE(scissors->IsBroken());
    EXPECT_TRUE(second->NeedToNotice()) << "the wig that broke them passes whole";
    GameObject* left = runtime->FindGameObject("Left");
    // The blade is handed over to physics: its body turns dynamic and the tween that rotated it is
    // switched off.
    EXPECT_EQ(left->GetComponent<Rigidbody2D>()->BodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(left->GetComponent<engine::TweenRotation>()->Enabled());
    EXPECT_FALSE(scissors->gameObject()->GetComponent<Collider2D>()->Enabled());
    Frames(2);
    EXPECT_LT(left->GetComponent<Rigidbody2D>()->Velocity().x, 0.0f) << "the left blade falls away left";
    EXPECT_GT(runtime->FindGameObject("Right")->GetComponent<Rigidbody2D>()->Velocity().x, 0.0f);
    // With the two frames before, 42 frames or 0.7 s have passed since the break, enough for the
    // spawn delay of 0.5 s plus 0.1 s.
    Frames(40);
    EXPECT_EQ(runtime->FindGameObject("HazardWigSpawn"), nullptr) << "0.5 s + 0.1 s later";
}

TEST_F(HazardsTest, ACutWigFliesApartAwayFromItsCentreLineAndUp) {
    Scissors* scissors = Find<Scissors>();
    Wig* wig = MakeWig();
    Frames(1);
    scissors->OnTriggerEnter2D(PieceCollider(wig, 3));
    Frames(1);
    const float wigX = wig->transform().Position().x;
    // Relies on the pieces being ordered from left to right, front to back. The assert below
    // checks this for the front piece before the directions of flight are compared.
    const Rigidbody2D* leftmost = wig->WigFragments().front()->Body();
    const Rigidbody2D* rightmost = wig->WigFragments().back()->Body();
    ASSERT_LT(leftmost->transform().Position().x, wigX);
    EXPECT_LT(leftmost->Velocity().x, 0.0f);
    EXPECT_GT(rightmost->Velocity().x, 0.0f);
    EXPECT_GT(leftmost->Velocity().y, 0.0f);
    EXPECT_GT(TurningPieces(wig) * 2, static_cast<int>(wig->WigFragments().size())) << "the cut pieces tumble";
}

TEST_F(HazardsTest, AHookCatchesOnlyTheTailAndLetsGoWhenItsTimeRunsOut) {
    WigCatcher* catcher = Find<WigCatcher>();
    Wig* wig = MakeWig();
    Frames(1);
    // The last index is the tail, and the assert confirms it is the object the wig itself names as
    // its tail. Otherwise the middle and tail contacts below would test the wrong pieces.
    const size_t tail = wig->WigFragments().size() - 1;
    ASSERT_EQ(wig->WigFragments()[tail]->gameObject(), wig->TailFragment());
    catcher->OnTriggerEnter2D(PieceCollider(wig, tail / 2));
    EXPECT_FALSE(catcher->IsHolding()) << "a middle piece slips by";
    catcher->OnTriggerEnter2D(PieceCollider(wig, tail));
    ASSERT_TRUE(catcher->IsHolding());
    EXPECT_FALSE(wig->NeedToNotice());
    auto* joint = wig->TailFragment()->GetComponent<engine::DistanceJoint2D>();
    ASSERT_NE(joint, nullptr);
    EXPECT_FLOAT_EQ(joint->Distance(), 0.0f);
    EXPECT_FALSE(joint->AutoConfigureDistance());
    EXPECT_EQ(joint->ConnectedBody(), catcher->gameObject()->GetComponent<Rigidbody2D>());

    // The hold time stands still while the game is paused (time scale 0).
    gm->GameStart();
    gm->Pause();
    // These 120 paused frames are almost twice the 62 that end the hold after resuming, so a timer
    // that ran on during the pause would have let go here.
    Frames(120);
    EXPECT_TRUE(catcher->IsHolding());
    gm->Resume();
    Frames(62);
    EXPECT_FALSE(catcher->IsHolding());
    EXPECT_TRUE(wig->NeedToNotice());
    // The catcher stops holding and the wig counts again in the same frame, but the joint is
    // looked for one frame later, when its removal has taken effect.
    Frames(1);
    EXPECT_EQ(wig->TailFragment()->GetComponent<engine::DistanceJoint2D>(), nullptr);

    // The hold time is not reset: a second catch goes at the next frame.
    catcher->OnTriggerEnter2D(PieceCollider(wig, tail));
    EXPECT_TRUE(catcher->IsHolding());
    Frames(1);
    EXPECT_FALSE(catcher->IsHolding());
}

TEST_F(HazardsTest, NoodlesTakeTheWigsPlaceAndTheWigComesBackLater) {
    WigToUdon* area = Find<WigToUdon>();
    Wig* wig = MakeWig(100.0f);
    Wig* other = MakeWig(120.0f);
    // Lets both wigs pick up speed. The assert below insists on a downward speed, so the later
    // comparison with the noodles cannot pass on bodies at rest.
    Frames(10);
    engine::Vector3 mean;
    for (const auto& f : wig->WigFragments()) mean += f->transform().Position();
    mean = mean / static_cast<float>(wig->WigFragments().size());
    const float fallSpeed = wig->WigFragments().front()->Body()->Velocity().y;
    ASSERT_LT(fallSpeed, 0.0f);
    // Taken before the contact, because the wig must return at this height although its x is
    // changed while it is hidden.
    const float hiddenY = wig->transform().Position().y;

    area->OnTriggerEnter2D(PieceCollider(wig, 4));
    EXPECT_EQ(area->HeldWig(), wig);
    ASSERT_EQ(Events("wig_lost").size(), 1u);
    EXPECT_EQ(Events("wig_lost")[0]["cause"], "eaten");
    EXPECT_FALSE(wig->gameObject()->ActiveSelf());
    EXPECT_LE(std::abs(wig->transform().Position().x), WigToUdon::RELEASE_X_RANGE);
    // The noodle group is reached through its tip, which can be found by name once the group is
    // active; the parent of the tip is the group itself.
    GameObject* noodles = runtime->FindGameObject("Tip0")->transform().Parent()->gameObject();
    ASSERT_TRUE(noodles->ActiveSelf());
    EXPECT_NEAR(noodles->transform().Position().x, mean.x, 1e-3);
    EXPECT_NEAR(noodles->transform().Position().y, mean.y, 0.1);
    Frames(1);
    EXPECT_NEAR(runtime->FindGameObject("Tip0")->GetComponent<Rigidbody2D>()->Velocity().y, fallSpeed, 0.2);
    // The drawn segment sits between its tips.
    const float tipsMidX = (runtime->FindGameObject("Tip0")->transform().Position().x +
                            runtime->FindGameObject("Tip1")->transform().Position().x) / 2.0f;
    EXPECT_NEAR(runtime->FindGameObject("Segment")->transform().Position().x, tipsMidX, 1e-3);

    area->OnTriggerEnter2D(PieceCollider(other, 4));
    EXPECT_EQ(area->HeldWig(), wig) << "one wig only";
    EXPECT_TRUE(other->gameObject()->ActiveSelf());

    Frames(60);
    EXPECT_TRUE(wig->gameObject()->ActiveSelf()) << "back after its release time";
    EXPECT_NEAR(wig->transform().Position().y, hiddenY, 1e-3) << "at the height where it went";
    area->OnTriggerEnter2D(PieceCollider(other, 4));
    // HeldWig still names the first wig after its release, so a non-null result does not mean a
    // wig is hidden at that moment. The area takes one wig in its lifetime here.
    EXPECT_EQ(area->HeldWig(), wig) << "still inert after the release";
    EXPECT_TRUE(other->gameObject()->ActiveSelf());
}

} // namespace
