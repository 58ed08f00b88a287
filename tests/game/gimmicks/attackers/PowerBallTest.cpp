/*
 * Follows a dropped wig through catch, charge, blast and screen shake, then drives the shakers
 * directly through pause, resume and game end. SetUp loads one scene and keeps the ball, the game
 * manager and the main camera; the tests raise game events through the manager and read from the
 * camera's depth whether the view is being shaken. Sounds are checked as running totals since the
 * captured events were last cleared, so an unchanged total means that nothing new was played.
 */
#include <gtest/gtest.h>

#include "engine/core/UserSettings.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenPosition.h"
#include "src/game/GameManager.h"
#include "src/game/Wig.h"
#include "src/gimmicks/PowerBall.h"
#include "src/gimmicks/ScreenShaker.h"
#include "tests/game/gimmicks/attackers/AttackersTestSupport.h"

namespace {

class PowerBallTest : public attackers::AttackersTest {
protected:
    void SetUp() override {
        AttackersTest::SetUp();
        Load("AttackersPowerBallFixture");
        ball = Find<PowerBall>();
        gm = Find<GameManager>();
        camera = engine::Camera::Main();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use these pointers without checking them.
        ASSERT_TRUE(ball && gm && camera);
    }
    // The wig is made inactive and switched on after it has its place and scale, so it never takes
    // part in the scene at the prefab's own position.
    Wig* DropWig() {
        engine::GameObject* o = runtime->Instantiate("Prefab/GameObject/Wig", false);
        o->transform().SetPosition({0, 1.6f, 0});
        o->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
        o->SetActive(true);
        return o->GetComponent<Wig>();
    }
    ScreenShaker* Shaker(const char* name) {
        for (ScreenShaker* s : runtime->FindObjectsOfType<ScreenShaker>()) {
            if (s->gameObject()->Name() == name) return s;
        }
        return nullptr;
    }
    // Walks the root objects of the loaded scenes by name whether they are active or not, because
    // the shakers have to be reached before they are switched on. Children are not searched.
    engine::GameObject* InactiveRoot(const std::string& name) const {
        for (engine::Scene* scene : runtime->LoadedScenes()) {
            for (engine::GameObject* o : scene->RootObjects()) {
                if (o->Name() == name) return o;
            }
        }
        return nullptr;
    }
    PowerBall* ball = nullptr;
    GameManager* gm = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(PowerBallTest, CatchesAWigChargesThenBlastsItAwayAndShakesTheScreen) {
    EXPECT_FALSE(Object("Beam")) << "effects hidden until used";
    EXPECT_FALSE(Object("ShockWave"));
    engine::Ref<Wig> wig = DropWig();
    int caughtFrame = -1;
    AddHook([&](int64_t frame) {
        // The guard on -1 keeps the first frame of the catch; later frames of the same charge do
        // not overwrite it.
        if (caughtFrame < 0 && ball->IsMoving()) caughtFrame = static_cast<int>(frame);
    });
    Frames(90);
    ASSERT_GE(caughtFrame, 0) << "the falling wig was caught";
    ASSERT_TRUE(wig);
    EXPECT_FALSE(wig->NeedToNotice()) << "a caught wig does not count";
    EXPECT_EQ(Sounds("SE_Aura_Loop", "loop"), 1) << "one hum for the whole wig";
    for (const char* cage : {"CageL", "CageR"}) {
        EXPECT_FALSE(Object(cage)->GetComponent<engine::Collider2D>()->IsTrigger()) << cage << " holds the wig";
    }
    EXPECT_TRUE(Object("Hand")->GetComponent<engine::TweenPosition>()->Enabled());
    EXPECT_TRUE(Object("ShockWave"));
    // The charge lasts the drawn 1 s.
    while (ball->IsMoving() && Events("sound").size() < 100) Frames(1);
    // The loop above also ends at 100 sound events, so this confirms that it was the charge that
    // ended.
    EXPECT_FALSE(ball->IsMoving());
    EXPECT_EQ(Sounds("SE_Attack", "se"), 1);
    EXPECT_EQ(Sounds("SE_Aura_Loop", "stop"), 1) << "the hum ends with the charge";
    EXPECT_TRUE(Object("Beam"));
    ScreenShaker* shaker = Shaker("Shaker");
    ASSERT_TRUE(shaker);
    EXPECT_TRUE(shaker->IsShaking());
    EXPECT_FLOAT_EQ(camera->Depth(), -100.0f) << "the shake camera shows the view";
    EXPECT_TRUE(Object("ShakeCamera"));
    EXPECT_EQ(Sounds("SE_Quake", "loop"), 1);
    // 28 frames after the blast are 0.47 s and 32 are 0.53 s, on either side of the wig's end at
    // 0.5 s. The 40 frames after that reach 1.2 s, past the end of the shake at 1.1 s.
    Frames(28);
    EXPECT_TRUE(wig) << "still there just before 0.5 s";
    Frames(4);
    EXPECT_FALSE(wig) << "destroyed 0.5 s after the blast";
    Frames(40);
    EXPECT_FALSE(shaker->IsShaking()) << "stopped 1.1 s after the blast";
    EXPECT_FLOAT_EQ(camera->Depth(), 0.0f);
    EXPECT_FALSE(Object("ShakeCamera"));
    EXPECT_EQ(Sounds("SE_Quake", "stop"), 1);
    EXPECT_FLOAT_EQ(Object("Back")->transform().LocalPosition().x, 0.0f) << "the background comes to rest";
    // Pausing and resuming after the stop brings no quake back.
    gm->OnGamePause.Invoke(true);
    gm->OnGamePause.Invoke(false);
    // The total still stands at the one loop from the blast; a quake restarted by the resume would
    // make it 2.
    EXPECT_EQ(Sounds("SE_Quake", "loop"), 1);
}

TEST_F(PowerBallTest, ShakerFollowsTheGameOnlyWithItsSound) {
    struct Case {
        const char* name;
        bool loud;
    };
    for (const Case& c : {Case{"Shaker", true}, Case{"SilentShaker", false}}) {
        engine::GameObject* object = InactiveRoot(c.name);
        ASSERT_TRUE(object);
        // Cleared before the object is switched on, because enabling it is what starts the rumble.
        // For the loud shaker the loop total then goes 1, 2 and the stop total 1, 2; for the
        // silent one both stay 0.
        gametest::CapturedEvents().clear();
        object->SetActive(true);
        ScreenShaker* shaker = object->GetComponent<ScreenShaker>();
        EXPECT_TRUE(shaker->IsShaking()) << c.name;
        EXPECT_EQ(Sounds("SE_Quake", "loop"), c.loud ? 1 : 0) << c.name;
        gm->OnGamePause.Invoke(true);
        EXPECT_EQ(Sounds("SE_Quake", "stop"), c.loud ? 1 : 0) << c.name << ": silent while paused";
        gm->OnGamePause.Invoke(false);
        EXPECT_EQ(Sounds("SE_Quake", "loop"), c.loud ? 2 : 0) << c.name << ": rumbles again on resume";
        gm->OnGameEnd.Invoke(false);
        EXPECT_EQ(shaker->IsShaking(), !c.loud) << c.name << ": only a shake with sound ends with the game";
        if (c.loud) {
            EXPECT_FLOAT_EQ(camera->Depth(), 0.0f);
        } else {
            // The silent shake outlives the game's end, so it is stopped by hand; that also gives
            // the main camera its depth back before the test ends.
            shaker->Stop();
            EXPECT_FLOAT_EQ(camera->Depth(), 0.0f);
        }
        EXPECT_EQ(Sounds("SE_Quake", "stop"), c.loud ? 2 : 0) << c.name;
        // Switching off and on again is a second enabling, which must not start another shake.
        object->SetActive(false);
        object->SetActive(true);
        EXPECT_FALSE(shaker->IsShaking()) << c.name << ": the shake starts once, when first enabled";
    }
}

// With reduced motion the quake is heard but the view stays still.
TEST_F(PowerBallTest, ReducedMotionKeepsTheViewStillThroughAShake) {
    // Set before the shaker is switched on, since the shake begins at that moment.
    engine::UserSettings::SetReducedMotion(true);
    engine::GameObject* object = InactiveRoot("Shaker");
    ASSERT_TRUE(object);
    object->SetActive(true);
    ScreenShaker* shaker = object->GetComponent<ScreenShaker>();
    // Ten frames give a jitter time to show; the checks right after enabling could pass before
    // anything had moved.
    Frames(10);
    EXPECT_TRUE(shaker->IsShaking());
    EXPECT_EQ(Sounds("SE_Quake", "loop"), 1);
    EXPECT_FLOAT_EQ(camera->Depth(), 0.0f) << "the main camera keeps showing the stage";
    EXPECT_FALSE(Object("ShakeCamera"));
    EXPECT_FLOAT_EQ(Object("Back")->transform().LocalPosition().x, 0.0f) << "the background does not jitter";
    gm->OnGameEnd.Invoke(false);
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_FLOAT_EQ(camera->Depth(), 0.0f);
}

} // namespace
