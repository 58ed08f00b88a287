// Component tests of the generic stage behaviours on small fixture scenes: what each does when
// created, its count-downs on the game clock, and the sensor conditions with real bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/GraphicsUIBackend.h"
#include "src/core/LayerNo.h"
#include "src/game/GameManager.h"
#include "src/gimmicks/DestroyWithCondition.h"
#include "src/gimmicks/ObjectRotation.h"
#include "src/gimmicks/RandomMove.h"
#include "src/ui/FallThroughCatcher.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class GenericBehaviour : public gametest::GameTest {
protected:
    void Load(const char* scene = "GenericBehaviourFixture",
              engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
        ASSERT_TRUE(runtime->LoadSceneNow(scene, mode));
    }
    GameObject* Object(const std::string& name) const { return runtime->FindGameObject(name); }
    /// A root object of any loaded scene, active or not.
    GameObject* Root(const std::string& name) const {
        for (engine::Scene* scene : runtime->LoadedScenes()) {
            for (GameObject* root : scene->RootObjects()) {
                if (root->Name() == name) return root;
            }
        }
        return nullptr;
    }
    /// Finds an object by name whether or not it is active.
    GameObject* Child(const char* parent, const char* name) const {
        engine::Transform* child = Object(parent)->transform().Find(name);
        return child ? child->gameObject() : nullptr;
    }
    int ActiveChildren(const char* parent) const {
        int n = 0;
        for (engine::Transform* c : Object(parent)->transform().Children()) n += c->gameObject()->ActiveSelf() ? 1 : 0;
        return n;
    }
    /// A falling ball on `layer`, at (x, y).
    GameObject* Ball(float x, float y, int layer) {
        GameObject* ball = runtime->CreateObject("Ball");
        ball->SetLayer(layer);
        ball->transform().SetPosition({x, y, 0});
        ball->AddComponent<engine::Rigidbody2D>();
        ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
        return ball;
    }
};

TEST_F(GenericBehaviour, RandomEnableAtTheEndsOfTheChanceAlwaysKeepsExactlyOneOfThePair) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        engine::Random::Seed(seed);
        Load();
        EXPECT_FALSE(Root("Enable0")->ActiveSelf());
        EXPECT_TRUE(Root("Pair0")->ActiveSelf());
        EXPECT_TRUE(Root("Enable100")->ActiveSelf());
        EXPECT_FALSE(Root("Pair100")->ActiveSelf());
    }
}

TEST_F(GenericBehaviour, RandomSelecterKeepsOrDropsExactlyOneChildAndEachCanBeChosen) {
    std::set<std::string> chosen;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::Seed(seed);
        Load();
        EXPECT_EQ(ActiveChildren("Selecter"), 1);
        EXPECT_EQ(ActiveChildren("Unselecter"), 2);
        for (const char* n : {"A", "B", "C"}) {
            if (Child("Selecter", n)->ActiveSelf()) chosen.insert(n);
        }
        // Without children there is nothing to choose, and nothing breaks.
        EXPECT_TRUE(Object("EmptySelecter")->ActiveSelf());
    }
    EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(GenericBehaviour, CircleDeployerStandsChildrenInNameOrderClockwiseFromTheTop) {
    Load();
    const Vector3 a = Child("Circle", "A")->transform().Position();
    const Vector3 b = Child("Circle", "B")->transform().Position();
    const Vector3 c = Child("Circle", "C")->transform().Position();
    EXPECT_NEAR(a.x, 2.0f, 1e-4f);
    EXPECT_NEAR(a.y, 4.0f, 1e-4f);
    EXPECT_NEAR(b.x, 2.866f, 1e-3f);
    EXPECT_NEAR(b.y, 2.5f, 1e-4f);
    EXPECT_NEAR(c.x, 1.134f, 1e-3f);
    EXPECT_NEAR(c.y, 2.5f, 1e-4f);
    for (const Vector3& p : {a, b, c}) EXPECT_FLOAT_EQ(p.z, 0.5f);
}

TEST_F(GenericBehaviour, DelayEnableWithoutAGameKeepsItsTargetsOff) {
    Load();
    auto* sprite = Object("DelayedSprite")->GetComponent<engine::SpriteRenderer>();
    Frames(300);
    ASSERT_NE(Root("DelayedObject"), nullptr);
    EXPECT_FALSE(Root("DelayedObject")->ActiveSelf());
    EXPECT_FALSE(sprite->Enabled());
}

TEST_F(GenericBehaviour, DelayEnableCountsOnlyPlayingTime) {
    Load("PlayFixture");
    Load("GenericBehaviourFixture", engine::LoadSceneMode::Additive);
    GameManager* gm = Find<GameManager>();
    ASSERT_NE(gm, nullptr);
    auto* sprite = runtime->FindGameObject("DelayedSprite")->GetComponent<engine::SpriteRenderer>();
    GameObject* target = Root("DelayedObject");
    ASSERT_NE(target, nullptr);
    Frames(120);  // before the game starts
    EXPECT_FALSE(target->ActiveSelf());
    gm->GameStart();
    Frames(24);  // 0.4 s of play
    EXPECT_FALSE(target->ActiveSelf());
    EXPECT_FALSE(sprite->Enabled());
    Frames(12);
    EXPECT_TRUE(target->ActiveSelf());
    EXPECT_TRUE(sprite->Enabled());
}

TEST_F(GenericBehaviour, RandomMoveGoesStraightAtConstantSpeedAndWaitsAtAPointBox) {
    Load();
    GameObject* w = Object("Wanderer");
    Frames(15);  // half of the first move
    EXPECT_NEAR(w->transform().Position().x, 0.5f, 0.02f);
    EXPECT_NEAR(w->transform().Position().y, -0.5f, 0.02f);
    Frames(15);
    EXPECT_NEAR(w->transform().Position().x, 1.0f, 1e-3f);
    // Every later move goes from that point to the same point: it stays there.
    for (int i = 0; i < 8; ++i) {
        Frames(10);
        EXPECT_NEAR(w->transform().Position().x, 1.0f, 1e-3f);
        EXPECT_NEAR(w->transform().Position().y, -1.0f, 1e-3f);
    }
}

TEST_F(GenericBehaviour, RandomMoveStaysInItsBoxAndReachesEachPoint) {
    engine::Random::Seed(7);
    Load();
    GameObject* r = Object("Roamer");
    auto* move = r->GetComponent<RandomMove>();
    for (int cycle = 0; cycle < 6; ++cycle) {
        const Vector3 target = move->NextPoint();
        EXPECT_GE(target.x, 3.0f);
        EXPECT_LE(target.x, 7.0f);
        EXPECT_GE(target.y, 4.0f);
        EXPECT_LE(target.y, 6.0f);
        Frames(45);  // one move and one pause
        EXPECT_NEAR(r->transform().Position().x, target.x, 1e-3f);
        EXPECT_NEAR(r->transform().Position().y, target.y, 1e-3f);
    }
}

TEST_F(GenericBehaviour, RandomMoveCarriesABodyThereAndCallsBackAtEachMoveEnd) {
    Load();
    GameObject* w = Object("BodyWanderer");
    auto* flag = Object("MoveEndFlag")->GetComponent<DestroyWithCondition>();
    Frames(20);
    EXPECT_FALSE(flag->WillBeDestroyed());
    EXPECT_GT(w->transform().Position().x, 10.3f);
    EXPECT_LT(w->transform().Position().x, 10.9f);
    Frames(12);
    EXPECT_TRUE(flag->WillBeDestroyed());
    // The body arrives through physics steps, after the move has ended; the next move must
    // start from the point reached, not from where the body stood when the move ended.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        EXPECT_NEAR(w->transform().Position().x, 11.0f, 0.02f) << "frame " << i;
    }
}

// Real touches through the input layer and the UI router, as a finger gives them.
class SpinnerTouches : public GenericBehaviour {
protected:
    void SetUp() override {
        engine::UIBackend::Install(&backend);
        engine::Input::Reset();
        GenericBehaviour::SetUp();
        Load();
        spinner = Object("Spinner");
        rotation = spinner->GetComponent<ObjectRotation>();
        catcher = Find<FallThroughCatcher>();
        catcher->onDrag.AddPermanent([this](engine::Vector2) { ++headDrags; });  // as the head hears them
    }
    void TearDown() override {
        GenericBehaviour::TearDown();
        engine::UIBackend::Install(nullptr);
        engine::Input::Reset();
    }
    void Step() {
        runtime->Step(1.0f / 60.0f);
        engine::Input::BeginFrame();
    }
    /// A one-finger drag in window pixels (y down), 20 px to the right in steps of 10.
    void Swipe(float x, float y) {
        engine::Input::PointerDown(0, {x, y});
        Step();
        for (int i = 1; i <= 4; ++i) {
            engine::Input::PointerMove(0, {x + 10.0f * static_cast<float>(i), y});
            Step();
        }
        engine::Input::PointerUp(0, {x + 40.0f, y});
        Step();
    }
    // The default screen is 540 x 960 pixels over 5.4 x 9.6 units; the spinner stands at (0, 2).
    static constexpr float SPINNER_X = 270, SPINNER_Y = 280, PLAY_Y = 800;

    engine::GraphicsUIBackend backend;
    GameObject* spinner = nullptr;
    ObjectRotation* rotation = nullptr;
    FallThroughCatcher* catcher = nullptr;
    int headDrags = 0;
};

TEST_F(SpinnerTouches, OnlyTouchesThatBeginOnTheObjectTurnItAndTheirDragsAreItsOwn) {
    Frames(60);
    const Vector3 x = spinner->transform().Rotation() * Vector3{1, 0, 0};
    EXPECT_NEAR(std::acos(std::clamp(x.x, -1.0f, 1.0f)) * 57.29578f, 25.0f, 0.5f);
    EXPECT_NEAR(x.y, 0.0f, 1e-4f);
    EXPECT_TRUE(rotation->IsOnObject({SPINNER_X, 960 - SPINNER_Y}));
    EXPECT_FALSE(rotation->IsOnObject({SPINNER_X, 960 - PLAY_Y}));

    // A drag below, where the head is moved: the head hears it, the spin goes on untouched.
    Swipe(SPINNER_X, PLAY_Y);
    EXPECT_GT(headDrags, 0);
    EXPECT_FLOAT_EQ(rotation->RotationSpeed().y, ObjectRotation::AUTO_ROTAION_SPEED.y);

    // A press on the object stops it; its drag sets the spin and does not reach the head.
    headDrags = 0;
    engine::Input::PointerDown(0, {SPINNER_X, SPINNER_Y});
    Step();
    EXPECT_FLOAT_EQ(rotation->RotationSpeed().y, 0.0f);
    const engine::Quaternion stopped = spinner->transform().Rotation();
    Frames(10);
    EXPECT_NEAR((spinner->transform().Rotation() * Vector3{1, 0, 0}).x, (stopped * Vector3{1, 0, 0}).x, 1e-5f);
    for (float dx : {10.0f, 20.0f, 22.0f}) {  // the first move starts the drag and is dropped
        engine::Input::PointerMove(0, {SPINNER_X + dx, SPINNER_Y});
        Step();
    }
    EXPECT_FLOAT_EQ(rotation->RotationSpeed().y, -60.0f);
    EXPECT_EQ(headDrags, 0);
    engine::Input::PointerUp(0, {SPINNER_X + 22.0f, SPINNER_Y});
    Step();
    EXPECT_FLOAT_EQ(rotation->RotationSpeed().y, -60.0f);  // the spin outlasts the finger

    // The next touch elsewhere is the head's again.
    Swipe(SPINNER_X, PLAY_Y);
    EXPECT_GT(headDrags, 0);
    EXPECT_FLOAT_EQ(rotation->RotationSpeed().y, -60.0f);
    rotation->Init();
    EXPECT_FLOAT_EQ(rotation->RotationSpeed().y, ObjectRotation::AUTO_ROTAION_SPEED.y);
}

class GenericSensors : public GenericBehaviour {
protected:
    void SetUp() override {
        GenericBehaviour::SetUp();
        Load("GenericSensorFixture");
    }
};

TEST_F(GenericSensors, SensorEnterCountsOnlyObjectsOnTheTriggerLayers) {
    Ball(-1.0f, 1.5f, LayerNo::DEFAULT);
    Frames(90);
    ASSERT_NE(Object("EnterSensor"), nullptr);
    EXPECT_FALSE(Object("EnterSensor")->GetComponent<DestroyWithCondition>()->WillBeDestroyed());
    Ball(1.0f, 1.5f, LayerNo::WALL);
    Frames(30);  // the ball reaches the sensor; the object goes half a second later
    ASSERT_NE(Object("EnterSensor"), nullptr);
    EXPECT_TRUE(Object("EnterSensor")->GetComponent<DestroyWithCondition>()->WillBeDestroyed());
    Frames(40);
    EXPECT_EQ(Object("EnterSensor"), nullptr);
}

TEST_F(GenericSensors, SensorExitWaitsUntilTheObjectHasPassed) {
    Ball(10.0f, 0.0f, LayerNo::WALL);  // starts inside the sensor
    Frames(2);
    ASSERT_NE(Object("ExitSensor"), nullptr);
    EXPECT_FALSE(Object("ExitSensor")->GetComponent<DestroyWithCondition>()->WillBeDestroyed());
    Frames(40);
    EXPECT_EQ(Object("ExitSensor"), nullptr);
}

TEST_F(GenericSensors, AManualTriggerWithAWideSpreadCanGoOnTheNextFrame) {
    GameObject* obj = runtime->CreateObject("Manual");
    auto* d = obj->AddComponent<DestroyWithCondition>();
    d->Condition = DestroyWithCondition::TriggerCondition::SensorEnter;  // manual works whatever the condition
    d->DelayAfterTrigger = 0.2f;
    d->DelayVariant = 1.0f;
    // The lowest delay, 0.2 − 1.0, kept at 0 (the fixture's own sensors draw theirs first).
    engine::Random::Script({0.0, 0.0, 0.0});
    Frames(1);
    Frames(30);
    ASSERT_NE(Object("Manual"), nullptr);  // not triggered: stays
    d->ManualTrigger();
    Frames(1);
    EXPECT_EQ(Object("Manual"), nullptr);
}

TEST_F(GenericSensors, SpriteEnableChangerHidesAndShowsWhatEntersIt) {
    GameObject* hidden = Ball(20.0f, 1.5f, LayerNo::DEFAULT);
    auto* hiddenSprite = hidden->AddComponent<engine::SpriteRenderer>();
    hiddenSprite->SetSprite("BaldHead0");
    GameObject* shown = Ball(30.0f, 1.5f, LayerNo::DEFAULT);
    auto* shownSprite = shown->AddComponent<engine::SpriteRenderer>();
    shownSprite->SetSprite("BaldHead0");
    shownSprite->SetEnabled(false);
    Frames(60);
    EXPECT_FALSE(hiddenSprite->Enabled());
    EXPECT_TRUE(shownSprite->Enabled());
}

TEST_F(GenericSensors, EffectorToDisableTurnsThePushingAreaIntoAFloorOnce) {
    GameObject* pusher = Object("Pusher");
    auto* effector = pusher->GetComponent<engine::AreaEffector2D>();
    auto* box = pusher->GetComponent<engine::BoxCollider2D>();
    Frames(50);
    EXPECT_TRUE(effector->Enabled());
    EXPECT_TRUE(box->IsTrigger());
    Frames(12);
    EXPECT_FALSE(effector->Enabled());
    EXPECT_FALSE(box->IsTrigger());
    EXPECT_FALSE(box->UsedByEffector());
    GameObject* ball = Ball(40.0f, 3.0f, LayerNo::DEFAULT);
    Frames(90);
    EXPECT_NEAR(ball->transform().Position().y, 1.2f, 0.05f);  // resting on the top face
    effector->SetEnabled(true);  // nothing switches it off again
    Frames(60);
    EXPECT_TRUE(effector->Enabled());
}

} // namespace
