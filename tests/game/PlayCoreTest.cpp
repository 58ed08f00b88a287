// Component tests of the game manager, the wig's riding rule and the head on small scenes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/render/Screen.h"
#include "src/core/ValueData.h"
#include "src/game/CacheManager.h"
#include "src/game/GameClear.h"
#include "src/game/GameManager.h"
#include "src/game/GameUIManager.h"
#include "src/game/Player.h"
#include "src/game/RidingCounter.h"
#include "src/game/Wig.h"
#include "src/game/WigFragment.h"
#include "src/ui/FallThroughCatcher.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::GameObject;

// Loads PlayFixture and leaves the game unstarted, so a test that needs play calls GameStart
// itself. Wigs are built in code and their contacts fed by hand, which lets the riding rule be
// checked with exact piece counts instead of whatever the physics would give.
class PlayCore : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(runtime->LoadSceneNow("PlayFixture"));
        gm = Find<GameManager>();
        counter = Find<RidingCounter>();
    }
    /// A wig of `n` pieces without bodies: contacts are fed by hand.
    Wig* MakeWig(int n) {
        GameObject* root = runtime->CreateObject("Wig");
        // The root is inactive while it is being built, so the wig first becomes active with all
        // `n` pieces already below it.
        root->SetActive(false);
        for (int i = 0; i < n; ++i) runtime->CreateObject("Piece", &root->transform())->AddComponent<WigFragment>();
        Wig* wig = root->AddComponent<Wig>();
        root->SetActive(true);
        return wig;
    }
    GameObject* MakeHeadTarget() {
        // The tag is what a contact is judged by, so this target needs neither a collider nor a
        // Player component.
        GameObject* head = runtime->CreateObject("HeadTarget");
        head->SetTag("Player");
        return head;
    }
    /// Every frame after the wig's pass, `touching` of its pieces report a head contact.
    void Touch(Wig* wig, GameObject* head, const int* touching) {
        // The count is read through the pointer each frame, so a test changes it between calls to
        // Frames. The int has to outlive the hook and stay within the number of pieces. The hook
        // is made after the wig and runs after it, so a contact fed in one frame is counted in the
        // next.
        AddHook([wig, head, touching](int64_t) {
            for (int i = 0; i < *touching; ++i) wig->WigFragments()[static_cast<size_t>(i)]->HandleContact(head);
        });
    }

    GameManager* gm = nullptr;
    RidingCounter* counter = nullptr;
};

// Three zones of contact are walked through: more than a tenth of the pieces starts the ride,
// fewer but at least one holds it, and none lets it run out. With 20 pieces the limit is 2, so 3
// is the smallest count that rides.
TEST_F(PlayCore, RidingNeedsStrictlyMoreThanATenthOfThePieces) {
    gm->GameStart();
    Wig* wig = MakeWig(20);
    GameObject* head = MakeHeadTarget();
    int touching = 2;
    Touch(wig, head, &touching);
    Frames(30);
    EXPECT_EQ(wig->TouchingFragmentCount(), 2);
    EXPECT_FALSE(counter->IsRiding()) << "2 of 20 is exactly a tenth: no ride";
    touching = 3;
    // The third contact is fed at the end of the first frame and counted by the wig in the second.
    Frames(2);
    EXPECT_TRUE(counter->IsRiding());
    // One piece left on the head: the counter is neither fed nor drained, so it keeps counting.
    touching = 1;
    const float before = counter->CountFloat();
    Frames(30);
    EXPECT_TRUE(counter->IsRiding());
    // A full limit shows that the grace was not drained while one piece stayed on.
    EXPECT_FLOAT_EQ(counter->RidingLimit(), RidingCounter::RIDING_LIMIT);
    // Thirty frames are 0.5 s of count-down; asking for a drop of 0.4 leaves some slack.
    EXPECT_LT(counter->CountFloat(), before - 0.4f);
    touching = 0;
    // Ten frames are about 0.17 s, enough for the last contact's touch window of 0.04 s to close
    // and for the grace to run out after it.
    Frames(10);
    EXPECT_FALSE(counter->IsRiding());
}

// The contact is fed between frames. Two frames later 0.033 s have passed, which is inside the
// window of 0.04 s; three frames make 0.05 s, which is outside.
TEST_F(PlayCore, APieceCountsAsTouchingForTheTouchWindowAfterItsLastContact) {
    Wig* wig = MakeWig(4);
    GameObject* head = MakeHeadTarget();
    WigFragment* piece = wig->WigFragments()[0].Get();
    Frames(1);
    piece->HandleContact(head);
    // 0.04 s at 1/60 s frames: touching through two more frames, not a third.
    Frames(1);
    EXPECT_TRUE(piece->IsCollision());
    Frames(1);
    EXPECT_TRUE(piece->IsCollision());
    Frames(1);
    EXPECT_FALSE(piece->IsCollision());
    // Contacts with anything not tagged "Player" never count.
    GameObject* floor = runtime->CreateObject("Floor");
    // The head contact has already expired here, so a true result could come only from the floor.
    piece->HandleContact(floor);
    Frames(1);
    EXPECT_FALSE(piece->IsCollision());
}

// A wig without pieces has nothing touching out of nothing, a case the tenth rule alone does not
// settle. It has to end the ride like a wig that is off the head, not hold it.
TEST_F(PlayCore, AWigWhosePiecesAreAllGoneCountsAsFallen) {
    gm->GameStart();
    Wig* wig = MakeWig(5);
    GameObject* head = MakeHeadTarget();
    int touching = 5;
    Touch(wig, head, &touching);
    Frames(3);
    ASSERT_TRUE(counter->IsRiding());
    // This has to come before the pieces are destroyed, because the hook would otherwise go on
    // calling HandleContact on them.
    touching = 0;
    for (const auto& f : wig->WigFragments()) runtime->Destroy(f->gameObject());
    Frames(12);
    EXPECT_EQ(wig->LiveFragmentCount(), 0);
    EXPECT_FALSE(counter->IsRiding());
}

// Each piece stands for one case: the first touches the head before the end, the second only after
// it, the third never. No frame runs after GameEnd, so the freezing has to happen inside the calls
// themselves.
TEST_F(PlayCore, AtTheEndPiecesOnTheHeadFreezeAndTheOthersAtTheirNextHeadContact) {
    gm->GameStart();
    GameObject* root = runtime->CreateObject("Wig");
    root->SetActive(false);
    std::vector<engine::Rigidbody2D*> bodies;
    for (int i = 0; i < 3; ++i) {
        GameObject* piece = runtime->CreateObject("Piece", &root->transform());
        bodies.push_back(piece->AddComponent<engine::Rigidbody2D>());
        piece->AddComponent<WigFragment>();
    }
    Wig* wig = root->AddComponent<Wig>();
    root->SetActive(true);
    Frames(2);
    GameObject* head = MakeHeadTarget();
    for (auto* b : bodies) b->SetGravityScale(0.0f);
    // The pieces are given speed so that the check for zero velocity proves the freeze cleared it.
    bodies[0]->SetVelocity({1, 0});
    bodies[1]->SetVelocity({0, -1});
    wig->WigFragments()[0]->HandleContact(head);
    gm->GameEnd(true);
    EXPECT_TRUE(bodies[0]->IsKinematic());
    EXPECT_EQ(bodies[0]->Velocity(), engine::Vector2(0, 0));
    EXPECT_FALSE(bodies[1]->IsKinematic());
    EXPECT_TRUE(wig->WigFragments()[1]->NeedToStop());
    wig->WigFragments()[1]->HandleContact(head);
    EXPECT_TRUE(bodies[1]->IsKinematic());
    EXPECT_FALSE(bodies[2]->IsKinematic()) << "a piece that never touches the head stays free";
}

// The spin belongs to the whole wig, so a contact of one piece, here the last of three, stops it.
// The floor contact before it shows that only the head does so.
TEST_F(PlayCore, ASpinStopsAtTheFirstHeadContact) {
    Wig* wig = MakeWig(3);
    wig->AddTorque(30.0f);
    EXPECT_FLOAT_EQ(wig->TorquePower(), 30.0f);
    wig->WigFragments()[2]->HandleContact(runtime->CreateObject("Floor"));
    EXPECT_FLOAT_EQ(wig->TorquePower(), 30.0f);
    wig->WigFragments()[2]->HandleContact(MakeHeadTarget());
    EXPECT_FLOAT_EQ(wig->TorquePower(), 0.0f);
}

TEST_F(PlayCore, TheSpinTurnsPiecesAlikeWhateverTheirMass) {
    // Two pieces one unit either side of the wig's origin; the spin is sized, like every other
    // wig force, for pieces of unit mass, so light and heavy pieces get the same speed.
    for (float mass : {0.05f, 1.0f}) {
        GameObject* root = runtime->CreateObject("Wig");
        root->SetActive(false);
        std::vector<engine::Rigidbody2D*> bodies;
        for (float x : {-1.0f, 1.0f}) {
            GameObject* piece = runtime->CreateObject("Piece", &root->transform());
            piece->transform().SetPosition({x, 0.0f, 0.0f});
            auto* body = piece->AddComponent<engine::Rigidbody2D>();
            body->SetMass(mass);
            body->SetGravityScale(0.0f);
            bodies.push_back(body);
            piece->AddComponent<WigFragment>();
        }
        Wig* wig = root->AddComponent<Wig>();
        root->SetActive(true);
        wig->AddTorque(10.0f);
        runtime->Step(engine::Time::FIXED_DELTA);  // one physics step, before the frame's own spin
        // A force of 10 × 1 × m over one step of 0.02 s, spread over m: 0.2 up on the right.
        EXPECT_NEAR(bodies[1]->Velocity().y, 0.2f, 1e-3f) << "mass " << mass;
        // The left piece has the same arm on the other side and so the opposite speed: a positive
        // torque turns the wig counter-clockwise.
        EXPECT_NEAR(bodies[0]->Velocity().y, -0.2f, 1e-3f) << "mass " << mass;
        // Removed at once, so that the wig of the next mass is alone in the scene.
        runtime->DestroyImmediate(root);
    }
}

// Calls before the start and during a pause are ignored altogether, not kept for later. Once an
// end is accepted, its outcome stands: the later GameEnd(true) neither raises the event again nor
// turns the failure into a clear.
TEST_F(PlayCore, GameEndActsOnceAndOnlyWhilePlaying) {
    gm->GameEnd(false);
    EXPECT_TRUE(Events("game_end").empty()) << "before the start";
    gm->GameStart();
    gm->Pause();
    gm->GameEnd(true);
    EXPECT_TRUE(Events("game_end").empty()) << "while paused";
    gm->Resume();
    int ends = 0;
    gm->OnGameEnd.AddPermanent([&ends](bool) { ++ends; });
    gm->GameEnd(false);
    gm->GameEnd(true);
    ASSERT_EQ(Events("game_end").size(), 1u);
    EXPECT_EQ(Events("game_end")[0]["cleared"], false);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(gm->IsPlayingGame());
    // A resume after the end (the app coming back) does not restart play.
    gm->Resume();
    EXPECT_FALSE(gm->IsPlayingGame());
    gm->GameEnd(true);
    EXPECT_EQ(Events("game_end").size(), 1u);
    // The result follows the end by 108 frames, 1.8 s at 60 frames a second; one more frame is run
    // so that it falls inside the span.
    Frames(109);
    ASSERT_EQ(Events("result").size(), 1u);
    EXPECT_EQ(Events("result")[0]["cleared"], false);
    EXPECT_EQ(Events("result")[0]["frame"].get<int64_t>() - Events("game_end")[0]["frame"].get<int64_t>(), 108);
}

// Losing and regaining focus during a pause adds no event of its own, so the listener hears
// exactly one true and one false, and only the explicit Resume starts the clock again.
TEST_F(PlayCore, PauseAndResumeRaiseTheirEventsAndHoldTheClockAndComingBackKeepsThePause) {
    std::vector<bool> seen;
    gm->OnGamePause.AddPermanent([&seen](bool paused) { seen.push_back(paused); });
    gm->Pause();  // not playing yet: nothing
    EXPECT_TRUE(seen.empty());
    gm->GameStart();
    gm->Pause();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Find<GameUIManager>()->PausePanel()->ActiveSelf());
    gm->OnApplicationPause(true);   // focus lost while already paused: nothing more
    gm->OnApplicationPause(false);  // back: the panel stays until the player resumes
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(gm->IsPlayingGame());
    EXPECT_TRUE(Find<GameUIManager>()->PausePanel()->ActiveSelf());
    gm->Resume();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(gm->IsPlayingGame());
    EXPECT_FALSE(Find<GameUIManager>()->PausePanel()->ActiveSelf());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(Events("pause").size(), 1u);
    EXPECT_EQ(Events("resume").size(), 1u);
}

// The manager starts before there is a head or a wig, so its settings wait in two queues: skin,
// friction and size for the head, skin and friction for the wig. The skin has to be chosen before
// the friction is applied, since the friction goes to the chosen skin's collider.
TEST_F(PlayCore, StepsWaitForTheHeadAndTheWigInQueueingOrder) {
    Frames(1);  // the game manager's start queues skin, friction and size
    EXPECT_EQ(gm->PendingPlayerSteps(), 3u);
    EXPECT_EQ(gm->PendingWigSteps(), 2u);
    // Additive loading keeps PlayFixture, and with it the manager that holds the queued steps.
    ASSERT_TRUE(runtime->LoadSceneNow("HeadFixture", engine::LoadSceneMode::Additive));
    Frames(1);
    Player* head = Find<Player>();
    ASSERT_EQ(gm->RegisteredPlayer(), head);
    EXPECT_EQ(gm->PendingPlayerSteps(), 0u);
    // Skin 0 chosen, the stage friction on its collider with the old bounciness, default size.
    EXPECT_TRUE(head->Skins[0]->ActiveSelf());
    EXPECT_FALSE(head->Skins[1]->ActiveSelf());
    auto* collider = head->Skins[0]->GetComponent<engine::Collider2D>();
    EXPECT_FLOAT_EQ(collider->SharedMaterial()->Friction(), ValueData::GetFrictionForStage(1));
    EXPECT_FLOAT_EQ(collider->SharedMaterial()->Bounciness(), 0.3f);
    EXPECT_FLOAT_EQ(head->transform().LocalScale().x, 0.7f);
    // Inactive skins keep their own materials.
    EXPECT_FLOAT_EQ(head->Skins[1]->GetComponent<engine::Collider2D>()->SharedMaterial()->Friction(), 0.4f);

    // The first wig gets skin and friction; the wig-skin step stays for later wigs.
    Wig* first = MakeWig(3);
    Frames(1);
    EXPECT_EQ(gm->RegisteredWig(), first);
    EXPECT_EQ(gm->PendingWigSteps(), 1u);
}

// A material can be shared by several colliders, so changing it in place would alter all of them.
// The collider gets a new one instead, with the stage's friction and the old bounciness of 0.5.
TEST_F(PlayCore, FrictionGetsANewMaterialPerCollider) {
    ASSERT_TRUE(runtime->LoadSceneNow("HeadFixture", engine::LoadSceneMode::Additive));
    Player* head = Find<Player>();
    auto shared = engine::PhysicsMaterial2D::Create(0.9f, 0.5f);
    // Set before any frame has run, so the waiting friction step finds this material on the
    // collider.
    head->Skins[0]->GetComponent<engine::Collider2D>()->SetSharedMaterial(shared);
    Frames(2);
    EXPECT_FLOAT_EQ(shared->Friction(), 0.9f) << "the old material is not changed";
    auto* collider = head->Skins[0]->GetComponent<engine::Collider2D>();
    EXPECT_NE(collider->SharedMaterial(), shared);
    EXPECT_FLOAT_EQ(collider->SharedMaterial()->Bounciness(), 0.5f);
}

TEST_F(PlayCore, ClearPanelShowsTheCaptionsOfTheOutcome) {
    auto* cache = runtime->CreateObject("Cache")->AddComponent<CacheManager>();
    // The flags c, f and s are the expected active states of the panel's children C, F and S.
    struct Case {
        int stage;
        bool clear;
        bool c, f, s;
    };
    // C goes with a clear and F with a failure, at either stage. S needs both a clear and stage
    // 36, so of these four only the first case expects it.
    const Case cases[] = {{36, true, true, false, true}, {36, false, false, true, false}, {7, true, true, false, false},
                          {7, false, false, true, false}};
    GameObject* panel = Find<GameUIManager>()->GameClearPanel()->gameObject();
    ASSERT_NE(panel, nullptr);
    for (const auto& c : cases) {
        // The cache is filled before the copy is made and activated, because the copy takes its
        // outcome from there at that moment. For the same reason each case needs a new copy
        // instead of reusing one panel.
        cache->StageNo = c.stage;
        cache->IsClear = c.clear;
        GameObject* copy = runtime->Instantiate(panel);
        copy->SetActive(true);  // the panel's creation reads the outcome
        EXPECT_EQ(copy->transform().Find("C")->gameObject()->ActiveSelf(), c.c) << c.stage << c.clear;
        EXPECT_EQ(copy->transform().Find("F")->gameObject()->ActiveSelf(), c.f) << c.stage << c.clear;
        EXPECT_EQ(copy->transform().Find("S")->gameObject()->ActiveSelf(), c.s) << c.stage << c.clear;
        runtime->DestroyImmediate(copy);
    }
}

// The number is padded with a zero up to two digits and is not cut when longer: 7 gives 07, while
// 100 keeps its three digits.
TEST(GameUIManagerText, StageLabelHasAtLeastTwoDigits) {
    EXPECT_EQ(GameUIManager::StageNoText(7), "关卡07");
    EXPECT_EQ(GameUIManager::StageNoText(36), "关卡36");
    EXPECT_EQ(GameUIManager::StageNoText(1), "关卡01");
    EXPECT_EQ(GameUIManager::StageNoText(100), "关卡100");
}

// Adds the head to the fixture and runs one frame, so that it has started and received its queued
// skin, friction and size before a test touches it.
class HeadTest : public PlayCore {
protected:
    void SetUp() override {
        PlayCore::SetUp();
        ASSERT_TRUE(runtime->LoadSceneNow("HeadFixture", engine::LoadSceneMode::Additive));
        Frames(1);
        head = Find<Player>();
        catcher = Find<FallThroughCatcher>();
    }
    // Hands a delta in screen pixels straight to the catcher, past the input layer. A test first
    // calls OnDragStart and spends one Drag, because the first delta is dropped.
    void Drag(engine::Vector2 delta) {
        catcher->OnDrag(delta);
    }
    void TearDown() override {
        // The screen size is global and outlives the runtime, so it is put back for the tests that
        // follow.
        engine::Screen::SetSize(540, 960);
        PlayCore::TearDown();
    }
    Player* head = nullptr;
    FallThroughCatcher* catcher = nullptr;
};

// Each refusal is tried with the other conditions met, so one condition at a time does the
// blocking. Refused drags are not saved up: after three of 100 px, the 54 px drag still moves the
// head by just its own 0.54 units.
TEST_F(HeadTest, DragsOutsidePlayDoNotMoveTheHead) {
    catcher->OnDragStart();
    Drag({0, 0});  // the first notification of a drag is dropped
    const auto start = head->transform().Position();
    Drag({100, 0});
    EXPECT_EQ(head->transform().Position(), start) << "before the start";
    gm->GameStart();
    gm->Pause();
    Drag({100, 0});
    EXPECT_EQ(head->transform().Position(), start) << "while paused";
    gm->Resume();
    head->SetIsFreeze(true);
    Drag({100, 0});
    EXPECT_EQ(head->transform().Position(), start) << "while frozen";
    head->SetIsFreeze(false);
    Drag({54, 0});  // 54 px of a 540 px screen that shows 5.4 units: 0.54 units
    EXPECT_NEAR(head->transform().Position().x, start.x + 0.54f, 1e-4);
    // The surface runs against the head's movement, at 150 times the distance moved: 0.54 units
    // give -81.
    EXPECT_NEAR(head->CurrentEffector()->Speed(), -0.54f * 150.0f, 1e-2);
    gm->GameEnd(false);
    Drag({54, 0});
    EXPECT_NEAR(head->transform().Position().x, start.x + 0.54f, 1e-4) << "after the end";
}

TEST_F(HeadTest, EffectorSpeedDecaysEveryFrame) {
    gm->GameStart();
    catcher->OnDragStart();
    Drag({0, 0});
    Drag({10, 0});  // 0.1 world units
    EXPECT_NEAR(head->CurrentEffector()->Speed(), -15.0f, 1e-3);
    Frames(5);
    // Each frame keeps nine tenths of the speed, so after five frames 15 has shrunk to about 8.86.
    EXPECT_NEAR(head->CurrentEffector()->Speed(), -15.0f * std::pow(0.9f, 5), 1e-3);
    head->SelectSkin(2);
    EXPECT_NEAR(head->CurrentEffector()->Speed(), -15.0f * std::pow(0.9f, 5), 1e-3) << "a new skin keeps the speed";
    // Index 7 hides the shown skin but selects no other, and the effector of skin 2 stays the
    // current one.
    head->SelectSkin(7);
    EXPECT_FALSE(head->Skins[2]->ActiveSelf());
    EXPECT_EQ(head->CurrentEffector(), head->Skins[2]->GetComponent<engine::SurfaceEffector2D>());
}

// A screen size in pixels, whether it counts as tall, and the highest and lowest y the head may
// then reach, in world units.
struct BandCase {
    int width, height;
    bool tall;
    float upper, lower;
};

TEST_F(HeadTest, VerticalDragsStayInTheBandOfTheScreenShape) {
    // The second and third cases sit on either side of the limit: a screen is tall from a height
    // of exactly twice its width, so 2160 by 1080 is and 2159 is not.
    const BandCase cases[] = {{540, 960, false, -3.2f, -4.2f},
                              {1080, 2159, false, -3.2f, -4.2f},
                              {1080, 2160, true, -3.4f, -4.3f},
                              {1080, 2340, true, -3.4f, -4.3f}};
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_EQ(Player::IsIPX(), c.tall) << c.width << "x" << c.height;
    }
    gm->GameStart();
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        // The band is taken when the head starts; a fresh head per screen shape.
        runtime->UnloadSceneAsync("HeadFixture");
        // The unload is asynchronous, so a frame passes to let the old head go before Find looks
        // for the new one.
        Frames(1);
        ASSERT_TRUE(runtime->LoadSceneNow("HeadFixture", engine::LoadSceneMode::Additive));
        Frames(1);
        head = Find<Player>();
        EXPECT_FLOAT_EQ(head->transform().Position().y, Player::START_PLAYER_POSITION_Y);
        catcher->OnDragStart();
        Drag({0, 0});
        // Both drags go far past the band, so the head has to stop exactly on its limit.
        Drag({0, 5000});
        EXPECT_FLOAT_EQ(head->transform().Position().y, c.upper) << c.width << "x" << c.height;
        Drag({0, -9000});
        EXPECT_FLOAT_EQ(head->transform().Position().y, c.lower) << c.width << "x" << c.height;
        // Ends the drag, so that the next screen shape begins a new one with its own dropped
        // delta.
        catcher->OnDragEnd();
    }
}

// The dropping starts afresh with each OnDragStart: 5 and 7 are swallowed as the first deltas of
// their drags, 6 and 8 reach the listener.
TEST_F(HeadTest, CatcherDropsTheFirstDeltaOfEveryDrag) {
    std::vector<float> deltas;
    catcher->onDrag.AddPermanent([&deltas](engine::Vector2 d) { deltas.push_back(d.x); });
    catcher->OnDragStart();
    catcher->OnDrag({5, 0});
    catcher->OnDrag({6, 0});
    catcher->OnDragEnd();
    EXPECT_FALSE(catcher->IsDragging());
    catcher->OnDragStart();
    catcher->OnDrag({7, 0});
    catcher->OnDrag({8, 0});
    EXPECT_EQ(deltas, (std::vector<float>{6, 8}));
}

} // namespace

#include "engine/input/Input.h"
#include "engine/ui/GraphicsUIBackend.h"
#include "engine/ui/UICamera.h"

namespace {

// Real touches through the input layer and the UI router to the catcher.
class CatcherTouches : public PlayCore {
protected:
    void SetUp() override {
        // The backend has to be in place before the scene loads. TearDown goes the other way: the
        // runtime ends first, then the backend is taken out before this fixture destroys it.
        engine::UIBackend::Install(&backend);
        engine::Input::Reset();
        PlayCore::SetUp();
        catcher = Find<FallThroughCatcher>();
        // The listeners write to one log, so a test can check the order between different kinds of
        // event as well as their values.
        catcher->onDrag.AddPermanent([this](engine::Vector2 d) { log.push_back("drag " + std::to_string(static_cast<int>(d.x))); });
        catcher->onPinchStart.AddPermanent([this] { log.push_back("pinchStart"); });
        // The ratio is logged in whole hundredths; adding 0.5 rounds it, so a 1.25 stored slightly
        // low does not become 124.
        catcher->onPinch.AddPermanent([this](float r) { log.push_back("pinch " + std::to_string(static_cast<int>(r * 100 + 0.5f))); });
        catcher->onPinchEnd.AddPermanent([this] { log.push_back("pinchEnd"); });
        catcher->onPressEnd.AddPermanent([this] { log.push_back("pressEnd"); });
    }
    void TearDown() override {
        PlayCore::TearDown();
        engine::UIBackend::Install(nullptr);
        engine::Input::Reset();
    }
    // Input takes window pixels, y down; the default screen is 540 x 960.
    void Step() {
        runtime->Step(1.0f / 60.0f);
        engine::Input::BeginFrame();
    }
    // Each helper feeds one pointer event and then runs a frame, so two changes do not fall into
    // the same step. The y stays at 800, which makes the distance between fingers the plain
    // difference of their x values.
    void Down(int finger, float x) { engine::Input::PointerDown(finger, {x, 800}); Step(); }
    void Move(int finger, float x) { engine::Input::PointerMove(finger, {x, 800}); Step(); }
    void Up(int finger, float x) { engine::Input::PointerUp(finger, {x, 800}); Step(); }

    engine::GraphicsUIBackend backend;
    FallThroughCatcher* catcher = nullptr;
    std::vector<std::string> log;
};

TEST_F(CatcherTouches, OneFingerDragsThenASecondFingerPinches) {
    Down(0, 100);
    Move(0, 120);  // past the drag threshold: the first notification, dropped
    Move(0, 130);
    Move(0, 150);
    EXPECT_TRUE(catcher->IsPressing());
    EXPECT_TRUE(catcher->IsDragging());
    EXPECT_EQ(log, (std::vector<std::string>{"drag 10", "drag 20"}));
    log.clear();
    Down(1, 250);  // 100 px from finger 0
    Move(0, 50);   // now 200 px apart
    Move(0, 0);    // 250 px
    EXPECT_TRUE(catcher->IsPinching());
    // Ratios are measured from the 200 px of the first move with both fingers down, not from the
    // 100 px at touch-down: 200 / 200 gives 100 and 250 / 200 gives 125.
    EXPECT_EQ(log, (std::vector<std::string>{"pinchStart", "pinch 100", "pinch 125"}));
    log.clear();
    Up(1, 250);  // one finger left: the pinch ends
    EXPECT_FALSE(catcher->IsPinching());
    // Lifting the second finger reports the end of a press before the end of the pinch, although
    // finger 0 is still down.
    EXPECT_EQ(log, (std::vector<std::string>{"pressEnd", "pinchEnd"}));
    Up(0, 0);
    EXPECT_FALSE(catcher->IsPressing());
    EXPECT_FALSE(catcher->IsDragging());
}

// Drags are sent to a single receiver, so a second catcher must not take over that place. After a
// frame it is gone, and the first one still gets the touches that nothing else took.
TEST_F(CatcherTouches, ASecondCatcherRemovesItselfAndTheFirstStaysTheReceiver) {
    engine::GameObject* second = runtime->CreateObject("Second catcher");
    second->AddComponent<FallThroughCatcher>();
    Frames(1);
    EXPECT_EQ(runtime->FindObjectsOfType<FallThroughCatcher>().size(), 1u);
    EXPECT_EQ(engine::UICamera::FallThrough(), catcher->gameObject());
}

} // namespace
