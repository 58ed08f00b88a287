// The flame burning along a chain, the head steam, the hair-tonic bottle, the oil bottle and the
// soap bubbles, on small fixture scenes.
#include <gmock/gmock.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "src/game/Player.h"
#include "src/game/Wig.h"
#include "src/game/WigFragment.h"
#include "src/gimmicks/Flame.h"
#include "src/gimmicks/HairTonic.h"
#include "src/gimmicks/HeadSteam.h"
#include "src/gimmicks/Oil.h"
#include "src/gimmicks/RandomSoapBubbleBreaker.h"
#include "src/gimmicks/SoapBubble.h"
#include "tests/game/gimmicks/heat/HeatTestSupport.h"

using engine::GameObject;

namespace {

// Finds objects by name at each call instead of keeping pointers. Object returns null for one that
// is destroyed or hidden, and the tests use that to check that things are gone; FlameNamed
// dereferences the result, so its flame must be present and active.
class HeatGimmick : public heattest::HeatTest {
protected:
    GameObject* Object(const std::string& name) const { return runtime->FindGameObject(name); }
    Flame* FlameNamed(const std::string& name) const { return Object(name)->GetComponent<Flame>(); }
};

} // namespace

// ---- Flame ----

TEST_F(HeatGimmick, FlameBurnsAlongTheChainAndStiffensTheNewEnd) {
    LoadAdditive("HeatFlameFixture");
    Flame* flame = FlameNamed("Flame");
    gm->GameStart();
    Frames(1);
    EXPECT_LT((flame->transform().Position() - Object("APiece3")->transform().Position()).Magnitude(), 0.5f)
        << "far from its piece the flame catches up at once";

    Frames(30);  // 0.5 s: the first piece goes
    EXPECT_EQ(Object("APiece3"), nullptr);
    ASSERT_EQ(flame->Target(), Object("APiece2"));
    // Both limits at zero leave the joint no angle to swing through, so the piece that has become
    // the burning end is held stiff. Its neighbour keeps the limit of 30.
    const auto* hinge = Object("APiece2")->GetComponent<engine::HingeJoint2D>();
    EXPECT_EQ(hinge->Limits().x, 0.0f);
    EXPECT_EQ(hinge->Limits().y, 0.0f);
    EXPECT_EQ(Object("APiece1")->GetComponent<engine::HingeJoint2D>()->Limits().y, 30.0f) << "only the burnt end stiffens";

    Frames(30);
    EXPECT_EQ(Object("APiece2"), nullptr);
    EXPECT_EQ(flame->Target(), Object("APiece1"));
    // Two pieces have burnt, APiece3 and then APiece2, one every half second, and each took one
    // off the count of 2.
    EXPECT_EQ(flame->BurnNum(), 0);
    // Two seconds would be time for four more pieces at half a second each, so the two left
    // standing show that the count and not the time stops the flame.
    Frames(120);
    EXPECT_NE(Object("APiece1"), nullptr) << "the flame stops when its count is spent";
    EXPECT_NE(Object("APiece0"), nullptr);
    EXPECT_EQ(flame->Target(), Object("APiece1"));
}

TEST_F(HeatGimmick, FlameWithNothingToBurnJustFollows) {
    LoadAdditive("HeatFlameFixture");
    Flame* idle = FlameNamed("IdleFlame");
    gm->GameStart();
    GameObject* piece = Object("BPiece3");
    // A kinematic body does not fall, so the piece stays where the test puts it and the flame's
    // own movement can be measured.
    piece->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    Frames(120);
    ASSERT_NE(Object("BPiece3"), nullptr);
    piece->transform().SetPosition({0.9f, 2.3f, 0.0f});  // a small move: the flame clings softly
    Frames(1);
    // The two bounds tell a soft step from a jump. From a height of 2.0, for instance, a fifth of
    // the way to 2.3 is 0.06 and gives 2.06, while a jump would land near 2.3 and break the upper
    // bound.
    const float y = idle->transform().Position().y;
    EXPECT_GT(y, 2.0f);
    EXPECT_LT(y, 2.2f) << "near its piece the flame moves a fifth of the way per frame";
}

TEST_F(HeatGimmick, FlameWhosePieceIsGoneStaysPut) {
    LoadAdditive("HeatFlameFixture");
    Flame* flame = FlameNamed("Flame");
    gm->GameStart();
    Frames(2);
    // Destroyed after two frames, well before the half second at which the flame would have burnt
    // it, so the piece is lost to something other than the flame.
    runtime->Destroy(Object("APiece3"));
    Frames(1);
    // Read after the frame in which the piece disappears, so that a last step towards it is not
    // mistaken for drifting.
    const engine::Vector3 at = flame->transform().Position();
    Frames(60);
    // A full second passes without the count going down: a lost piece is not charged to the flame,
    // and the flame does not move on to APiece2.
    EXPECT_EQ(flame->BurnNum(), 2);
    EXPECT_EQ(flame->transform().Position().x, at.x);
    EXPECT_NE(Object("APiece2"), nullptr);
}

// ---- HeadSteam ----

TEST_F(HeatGimmick, SteamFadesInToItsMaximumAndDiesOutAtTheEnd) {
    GameObject* o = runtime->CreateObject("Steam");
    // The object stays inactive while it is put together, so MaxAlpha already has its value when
    // activation starts the steam. The first check reads the emitter before a frame has run.
    o->SetActive(false);
    auto* emitter = o->AddComponent<engine::ParticleEmitter>();
    HeadSteam* steam = o->AddComponent<HeadSteam>();
    steam->MaxAlpha = 0.6f;
    o->SetActive(true);
    EXPECT_FLOAT_EQ(emitter->StartColor().a, 0.6f) << "no fade-in time: full strength at once, not never";
    gm->GameStart();
    Frames(10);
    EXPECT_FLOAT_EQ(emitter->StartColor().a, 0.6f);
    EXPECT_TRUE(emitter->Looping());
    gm->GameEnd(true);
    // Only the looping ends with the game. The emitter is not removed, so steam already in the air
    // can die out.
    EXPECT_FALSE(emitter->Looping());
}

TEST_F(HeatGimmick, SteamOpacityFollowsTheFadeIn) {
    ASSERT_TRUE(runtime->LoadSceneNow("HeatSteamFixture", engine::LoadSceneMode::Additive));
    auto* emitter = Object("Steam")->GetComponent<engine::ParticleEmitter>();
    EXPECT_EQ(emitter->StartColor().a, 0.0f);
    Frames(60);  // half of the 2 s fade-in
    // After 60 of 120 frames the opacity is half of the 0.8 maximum, 0.4. One frame changes it by
    // about 0.007, so the tolerance of 0.02 allows for some three frames of offset.
    EXPECT_NEAR(emitter->StartColor().a, 0.4f, 0.02f);
    // Now 150 frames or 2.5 s have passed, beyond the 2 s fade, so the opacity must stop at its
    // maximum instead of growing on.
    Frames(90);
    EXPECT_FLOAT_EQ(emitter->StartColor().a, 0.8f);
}

// ---- HairTonic ----

namespace {

class Tonic : public HeatGimmick {
protected:
    void Load(int shakeNum) {
        // The bottle draws its number of shakes while the scene loads, so the scripted value must
        // be in place before that. Set afterwards, it would come too late to decide the count.
        engine::Random::Script({static_cast<double>(shakeNum)});
        LoadAdditive("HeatTonicFixture");
        tonic = Object("Bottle")->GetComponent<HairTonic>();
        shake = Object("Bottle")->GetComponent<engine::TweenPosition>();
    }
    /// Lets the shakes run until `finished` of them have finished (one shake 0.1 s, the first
    /// after a 0.5 s delay).
    void RunShakes(int finished) {
        // The argument is a total for the test, not a number of further shakes, because shakesSeen
        // is kept between calls: RunShakes(1) followed by RunShakes(2) waits for one more. A shake
        // is seen as a change of ShakeNum from one frame to the next. The guard gives up after 600
        // frames, or 10 s, so a bottle that never shakes fails the test instead of hanging it.
        for (int guard = 0; guard < 600 && shakesSeen < finished; ++guard) {
            const int before = tonic->ShakeNum();
            Frames(1);
            if (tonic->ShakeNum() != before) ++shakesSeen;
        }
        ASSERT_EQ(shakesSeen, finished);
    }
    bool WigShown() const { return runtime->FindGameObject("Wig") != nullptr && Object("Wig")->ActiveSelf(); }
    // The null check matters because a hidden object is not found at all, so Object returns null
    // until the bottle has turned solid.
    bool SolidShown() const { return Object("Solid") && Object("Solid")->ActiveSelf(); }

    HairTonic* tonic = nullptr;
    engine::TweenPosition* shake = nullptr;
    int shakesSeen = 0;
};

} // namespace

TEST_F(Tonic, HidesItsWigAndSolidAndWaitsForTheMove) {
    Load(3);
    EXPECT_EQ(tonic->ShakeNum(), 3);
    EXPECT_FALSE(shake->Enabled());
    EXPECT_EQ(Object("Solid"), nullptr) << "hidden objects are not found";
    EXPECT_EQ(Object("Wig"), nullptr);
    gm->GameStart();
    // A second is longer than the 0.5 s delay and the 0.1 s of a first shake together, so a shake
    // started too early would show in the count.
    Frames(60);
    EXPECT_EQ(tonic->ShakeNum(), 3) << "no shake before the move has finished";
}

TEST_F(Tonic, CapPopsOffWhenTheMoveFinishes) {
    Load(3);
    gm->GameStart();
    // Empties the list of sounds, so that the exact match at the end sees just what the finished
    // move has caused.
    TakeSounds();
    GameObject* cap = runtime->FindGameObject("Cap");
    // Called by hand in place of the real move. The checks follow without a frame in between, so
    // the cap, the tween and the sound must all be handled inside this call.
    tonic->OnFinishedMove();
    EXPECT_EQ(cap->transform().Parent(), &Object("Shelf")->transform()) << "the cap leaves the bottle";
    EXPECT_EQ(cap->GetComponent<engine::Rigidbody2D>()->BodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(shake->Enabled());
    EXPECT_THAT(TakeSounds(), testing::ElementsAre("se SE_Cap"));
}

// The wig comes out one shake before the last and the bottle turns solid with the last: 4 drawn
// gives 3 and 4, and 2 gives 1 and 2. A single shake has none before it, so its wig stays inside,
// written as 0.
struct TonicCase {
    int drawn;
    int wigAfter;    // shakes finished when the wig comes out (0: never)
    int solidAfter;  // shakes finished when the bottle turns solid
};

class TonicShakes : public Tonic, public testing::WithParamInterface<TonicCase> {};

TEST_P(TonicShakes, WigComesOutAfterTheSecondToLastShakeAndTheBottleSolidifiesAfterTheLast) {
    const TonicCase c = GetParam();
    Load(c.drawn);
    gm->GameStart();
    tonic->OnFinishedMove();
    for (int finished = 1; finished <= c.drawn; ++finished) {
        RunShakes(finished);
        // The test for 0 is needed because finished >= 0 holds from the first shake on, which
        // would expect a wig in the case where none comes out.
        EXPECT_EQ(WigShown(), c.wigAfter != 0 && finished >= c.wigAfter) << "after shake " << finished;
        EXPECT_EQ(SolidShown(), finished >= c.solidAfter) << "after shake " << finished;
    }
    Frames(120);
    EXPECT_EQ(tonic->ShakeNum(), 0);
    EXPECT_FALSE(shake->Enabled()) << "no shake after the last";
}

INSTANTIATE_TEST_SUITE_P(HeatGimmicks, TonicShakes,
                         testing::Values(TonicCase{1, 0, 1}, TonicCase{2, 1, 2}, TonicCase{4, 3, 4}));

TEST_F(Tonic, WigIsPushedDownOutOfTheBottleAndTheLastShakeStandsStill) {
    Load(2);
    gm->GameStart();
    tonic->OnFinishedMove();
    RunShakes(1);
    ASSERT_TRUE(WigShown());
    // Two shakes were drawn and one is done, so the tween is now set up for the last. Equal ends
    // in x mean that it runs without moving the bottle sideways.
    EXPECT_EQ(shake->to.x, shake->from.x);
    Frames(3);
    const auto bodies = Object("Wig")->GetComponentsInChildren<engine::Rigidbody2D>();
    ASSERT_EQ(bodies.size(), 2u);
    // Three frames are 0.05 s, in which falling at 9.81 would give a speed of only about 0.5.
    // Passing 5 therefore takes a push.
    for (auto* body : bodies) EXPECT_LT(body->Velocity().y, -5.0f) << "every piece is pushed down";
    EXPECT_NEAR(bodies[0]->Velocity().y, bodies[1]->Velocity().y, 0.5f)
        << "a light piece leaves as fast as a heavy one instead of being shot out";
}

// ---- Oil ----

namespace {

// Sets up the bottle scene on top of the common one and uses Drag as a probe: the head counts as
// held when a drag leaves it where it was.
class OilBottle : public HeatGimmick {
protected:
    void SetUp() override {
        HeatGimmick::SetUp();
        LoadAdditive("HeatOilFixture");
        head = Object("Head")->GetComponent<Player>();
        bottle = Object("OilBottle");
        oil = bottle->GetComponent<Oil>();
    }
    /// Drags the head 20 px to the right; returns how far it went.
    float Drag() {
        // The drag is real and leaves the head in its new place, so each call measures from
        // wherever the last one ended.
        const float x = head->transform().Position().x;
        head->OnDrag({20.0f, 0.0f});
        return head->transform().Position().x - x;
    }

    Player* head = nullptr;
    GameObject* bottle = nullptr;
    Oil* oil = nullptr;
};

} // namespace

TEST_F(OilBottle, HoldsTheHeadUntilTheOilHasFlowedThenSlidesAway) {
    gm->GameStart();
    Frames(1);
    EXPECT_EQ(Drag(), 0.0f) << "the head is held still";
    GameObject* gel = Object("Gel");
    EXPECT_EQ(gel->GetComponent<engine::SpriteRenderer>()->GetColor().a, 0.0f);

    // With the first frame this makes 96 frames or 1.6 s, just past the tip-over at 1.5 s. About
    // 2.9 s of the 3 s flow should remain, hence the check for more than 2.5.
    Frames(95);  // 1 s delay + 0.5 s tip-over
    EXPECT_EQ(bottle->GetComponent<engine::TweenRotation>(), nullptr) << "the tip-over tween is removed";
    EXPECT_GT(oil->FlowingTime(), 2.5f);
    EXPECT_NE(Object("Effect"), nullptr);
    GameObject* cap = Object("Cap");
    EXPECT_EQ(cap->transform().Parent(), &Object("Shelf")->transform());
    EXPECT_EQ(cap->GetComponent<engine::Rigidbody2D>()->BodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(Drag(), 0.0f) << "still held while the oil flows";

    Frames(60);
    EXPECT_NEAR(gel->GetComponent<engine::SpriteRenderer>()->GetColor().a, 1.0f, 1e-4f) << "the film has faded in";
    // The total is now 281 frames, about 4.7 s. The flow began at 1.5 s and lasts 3 s, so it has
    // been over since 4.5 s.
    Frames(125);  // past the 3 s of flow
    EXPECT_EQ(oil->FlowingTime(), 0.0f);
    const float moved = Drag();
    EXPECT_GT(moved, 0.0f) << "the head is free";
    // The surface is driven against the head's movement, hence the minus sign, and in proportion
    // to the distance just dragged.
    EXPECT_NEAR(head->CurrentEffector()->Speed(), -moved * Oil::OILED_SURFACE_SPEED_RATE, 1e-3f)
        << "an oiled head drives its surface harder";
    // Reaches about 5.7 s, while the delay and the slide are finished at 4.5 + 0.3 + 0.5 = 5.3 s,
    // so the bottle is checked at rest.
    Frames(60);  // 0.3 s delay + 0.5 s slide
    EXPECT_NEAR(bottle->transform().LocalPosition().x, 10.0f, 1e-3f);
}

TEST_F(OilBottle, TwentyGlugsFromTheTipOverAndPauseDelaysThemAll) {
    gm->GameStart();
    Frames(93);  // just past 1.5 s: the tip-over has just happened
    auto sounds = TakeSounds();
    ASSERT_EQ(Count(sounds, "se SE_Cap"), 1);
    EXPECT_EQ(Count(sounds, "se SE_Oil"), 0);
    Frames(30);
    // TakeSounds removes what it returns, so the glugs heard so far must be remembered here and
    // added to the later ones for the total of 20.
    const int early = Count(TakeSounds(), "se SE_Oil");
    EXPECT_GE(early, 1);
    gm->Pause();
    // Five seconds of pause are longer than the whole 3 s flow, so a flow or a series of sounds
    // that ignored the pause would have run out by now.
    Frames(300);
    EXPECT_EQ(Count(TakeSounds(), "se SE_Oil"), 0) << "paused: nothing sounds";
    const float flowing = oil->FlowingTime();
    EXPECT_GT(flowing, 0.0f);
    gm->Resume();
    // About 0.55 s of the flow had passed before the pause. Four seconds cover the remaining 2.45
    // s or so, and with them the last of the glugs.
    Frames(240);
    EXPECT_EQ(early + Count(TakeSounds(), "se SE_Oil"), 20);
}

// ---- Soap bubbles ----

namespace {

class Bubbles : public HeatGimmick {
protected:
    void SetUp() override {
        HeatGimmick::SetUp();
        LoadAdditive("HeatBubbleFixture");
        for (const char* name : {"BubbleA", "BubbleB", "BubbleC"}) bubbles.push_back(Object(name)->GetComponent<SoapBubble>());
    }
    // Looks at the bubble's bodies, including those of the wig inside. One body that is not
    // kinematic, or one enabled collider beside it, is enough for false; with no body at all the
    // result is true.
    static bool Frozen(const SoapBubble* bubble) {
        for (auto* body : bubble->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>()) {
            if (body->BodyType() != engine::RigidbodyType2D::Kinematic) return false;
            for (auto* c : body->gameObject()->GetComponents<engine::Collider2D>()) {
                if (c->Enabled()) return false;
            }
        }
        return true;
    }
    // Takes a bubble that has stopped moving as burst, since Break clears that state.
    int Burst() const {
        int n = 0;
        for (const SoapBubble* b : bubbles) n += !b->IsMoving();
        return n;
    }

    std::vector<SoapBubble*> bubbles;
};

} // namespace

TEST_F(Bubbles, FloatWithFrozenUncountedWigsInsideTheBox) {
    for (const SoapBubble* b : bubbles) {
        EXPECT_TRUE(Frozen(b));
        EXPECT_FALSE(b->InnerWig()->NeedToNotice());
        EXPECT_GE(b->Magnitude(), 0.2f);
        EXPECT_LE(b->Magnitude(), 1.0f);
        EXPECT_LE(b->AccelerationMin().x, -1.2f);
        EXPECT_GE(b->AccelerationMax().y, 1.2f);
    }
    const engine::Vector3 start = bubbles[0]->transform().LocalPosition();
    const engine::Vector3 pieceStart = bubbles[0]->InnerWig()->WigFragments()[0]->transform().Position();
    // Fifty frames stay short of the breaker's wait, as no bubble has burst after 55. A bubble
    // that burst during the measurement would stop and drop its wig.
    Frames(50);
    const engine::Vector3 now = bubbles[0]->transform().LocalPosition();
    EXPECT_GT((now - start).Magnitude(), 0.01f) << "the bubble drifts";
    // An upper bound and not an exact distance, as a bubble that turns on its way ends nearer to
    // its start. At a speed of 0.6, 50 frames allow at most 0.5.
    EXPECT_LE((now - start).Magnitude(), bubbles[0]->Magnitude() * 50.0f / 60.0f + 1e-3f) << "at its constant speed";
    const engine::Vector3 piece = bubbles[0]->InnerWig()->WigFragments()[0]->transform().Position();
    EXPECT_NEAR((piece - pieceStart).y, (now - start).y, 1e-3f) << "the wig drifts with it and does not fall";
}

TEST_F(Bubbles, BubbleInTheCornerFlipsBothRangesAndStopsDead) {
    SoapBubble* b = bubbles[0];
    // Puts the bubble one unit outside on both axes, past the maximum in x and the minimum in y,
    // so one frame has to handle both borders.
    b->transform().SetLocalPosition({SoapBubble::BORDER_MAX.x + 1.0f, SoapBubble::BORDER_MIN.y - 1.0f, 0.0f});
    const engine::Vector2 min = b->AccelerationMin(), max = b->AccelerationMax();
    Frames(1);
    EXPECT_EQ(b->transform().LocalPosition().x, SoapBubble::BORDER_MAX.x);
    EXPECT_EQ(b->transform().LocalPosition().y, SoapBubble::BORDER_MIN.y);
    EXPECT_EQ(b->Speed().x, 0.0f);
    EXPECT_EQ(b->Speed().y, 0.0f);
    // The range is mirrored around zero, so the old maximum negated becomes the new minimum and
    // the other way round: -2 to 1 would become -1 to 2. Negating each end in place would leave
    // the minimum above the maximum.
    EXPECT_EQ(b->AccelerationMin().x, -max.x);
    EXPECT_EQ(b->AccelerationMax().x, -min.x);
    EXPECT_EQ(b->AccelerationMin().y, -max.y);
    EXPECT_EQ(b->AccelerationMax().y, -min.y);
}

TEST_F(Bubbles, BreakLetsTheWigFallAndCountAgain) {
    SoapBubble* b = bubbles[1];
    TakeSounds();
    b->Break();
    EXPECT_FALSE(b->IsMoving());
    EXPECT_TRUE(b->InnerWig()->NeedToNotice());
    auto* body = b->InnerWig()->WigFragments()[0]->Body();
    EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(body->gameObject()->GetComponent<engine::Collider2D>()->Enabled());
    EXPECT_TRUE(b->gameObject()->GetComponent<engine::SpriteAnimator>()->Enabled()) << "the burst plays";
    EXPECT_THAT(TakeSounds(), testing::ElementsAre("se SE_Balloon"));
    auto* sprite = b->gameObject()->GetComponent<engine::SpriteRenderer>();
    // The two checks enclose the 0.22 s: after 12 frames, 0.2 s, the sprite still shows, and after
    // 15, 0.25 s, it is hidden.
    Frames(12);
    EXPECT_TRUE(sprite->Enabled());
    Frames(3);
    EXPECT_FALSE(sprite->Enabled()) << "hidden 0.22 s after the burst";
    const float y = body->transform().Position().y;
    const engine::Vector3 bubbleAt = b->transform().LocalPosition();
    Frames(30);
    EXPECT_LT(body->transform().Position().y, y - 0.1f) << "the wig falls";
    EXPECT_EQ(b->transform().LocalPosition().x, bubbleAt.x) << "a burst bubble no longer drifts";
}

TEST_F(Bubbles, BreakerBurstsExactlyOneBubbleOnceItsWaitIsOver) {
    Frames(55);
    EXPECT_EQ(Burst(), 0);
    // Takes the total from 55 to 65 frames, roughly 0.92 s to 1.08 s, so the burst has to fall in
    // this window around one second.
    Frames(10);
    EXPECT_EQ(Burst(), 1);
    Frames(300);
    EXPECT_EQ(Burst(), 1) << "once only";
}

TEST_F(Bubbles, BreakerDrawsAmongEveryBubbleUnderItAtAnyDepth) {
    auto* breaker = Object("Breaker")->GetComponent<RandomSoapBubbleBreaker>();
    ASSERT_NE(breaker, nullptr);
    // The third bubble, one level further down. The bubbles draw every frame too, so the value is
    // put back before each frame; the breaker, made first, draws first in its frame.
    for (int guard = 0; guard < 70 && Burst() == 0; ++guard) {
        // The value 2 picks index 2, the third bubble. The loop ends with the first burst, and its
        // 70 frames reach past the 65 by which the breaker has acted.
        engine::Random::Script({2.0});
        Frames(1);
    }
    EXPECT_FALSE(bubbles[2]->IsMoving());
    EXPECT_EQ(Burst(), 1);
}
