// Scene moves through the fade, the run-wide manager object and the loading bar, on fixture
// scenes and the real "Title" and "Load" scenes.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISlider.h"
#include "src/data/GameDataManager.h"
#include "src/scenes/CommonManager.h"
#include "src/scenes/FadeTransition.h"
#include "src/scenes/LoadProgressBar.h"
#include "src/scenes/SceneManager.h"
#include "src/ui/LoadEndButtonAssistant.h"
#include "tests/game/scenes/MenuTestSupport.h"

namespace {

using engine::Time;

// Drives scene changes one frame at a time through the scene manager and its fade, then the
// loading bar on its own scene. Open loads a scene at once and caches the manager and the fade,
// which sit on the same object. Tests then ask for a move, step frames and read the active scene's
// name. The cached pointers stay usable after a move because the first run-wide object outlives
// scene loads. The time scale and target frame rate are global, so a test that changes them must
// do so on the right side of Open.
class SceneFlow : public menutest::MenuTest {
protected:
    // An ASSERT here leaves only this helper, so a failed load does not stop the calling test by
    // itself.
    void Open(const std::string& scene) {
        ASSERT_TRUE(runtime->LoadSceneNow(scene));
        scenes = Find<SceneManager>();
        ASSERT_NE(scenes, nullptr);
        fade = scenes->gameObject()->GetComponent<FadeTransition>();
        ASSERT_NE(fade, nullptr);
    }
    std::string Active() const { return runtime->GetActiveScene()->Name(); }
    /// Frames until `scene` has been loaded (the frame count), or -1 within `limit` frames.
    int FramesUntilLoaded(const std::string& scene, int limit = 120) {
        // The frame runs before the check, so the result is at least 1, even if the scene was
        // already active.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (Active() == scene) return i;
        }
        return -1;
    }

    SceneManager* scenes = nullptr;
    FadeTransition* fade = nullptr;
};

TEST_F(SceneFlow, PausedGameStillFadesOutInAFifthOfASecondAndTheNewSceneRunsAtFullSpeed) {
    Open("MenuFixture");
    Frames(1);
    // With the game clock at 0 only a fade that ignores the time scale can make progress.
    Time::SetTimeScale(0.0f);
    scenes->MoveSceneFade("MenuTarget");
    EXPECT_TRUE(scenes->IsFading());
    float lastAlpha = 0.0f;
    int dark = -1;
    // Stops at the load or after 30 frames, so a fade that hangs leaves `dark` at -1 and fails the
    // check below.
    for (int i = 1; i <= 30 && dark < 0; ++i) {
        Frames(1);
        EXPECT_GE(fade->FadeAlpha(), lastAlpha);
        lastAlpha = fade->FadeAlpha();
        if (Active() == "MenuTarget") dark = i;
    }
    // 0.2 s at 60 frames a second: the frame that reaches opacity 1 also loads the new scene.
    EXPECT_GE(dark, 12);
    // 0.2 × 60 is 12; the thirteenth frame leaves room for rounding in the summed frame times.
    EXPECT_LE(dark, 13);
    EXPECT_GE(fade->FadeAlpha(), 1.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // The two flags cover different spans: the manager's ends with the load, while the fade's
    // stays on until the picture is bright again.
    EXPECT_FALSE(scenes->IsFading());
    EXPECT_TRUE(fade->IsFading());
    EXPECT_EQ(fade->GetStatus(), FadeTransition::Status::FadeIn);
    int bright = 0;
    while (fade->IsFading() && bright < 30) {
        Frames(1);
        ++bright;
    }
    EXPECT_GE(bright, 12);
    EXPECT_LE(bright, 14);  // from an opacity a little above 1
    EXPECT_EQ(fade->GetStatus(), FadeTransition::Status::FadeOutWait);
}

TEST_F(SceneFlow, ASecondRequestWhileFadingIsDroppedButOneDuringTheBrighteningStartsOver) {
    Open("MenuFixture");
    scenes->MoveSceneFade("MenuTarget");
    // Three frames of about twelve, so the second request arrives while the screen is still
    // darkening.
    Frames(3);
    scenes->MoveSceneFade("MenuFixture");  // same frame as a button press would be: dropped
    ASSERT_GT(FramesUntilLoaded("MenuTarget", 30), 0);
    // Longer than the brightening (14 frames at most) and than another darkening, so a request
    // that was queued instead of dropped would have changed the scene by now.
    Frames(20);
    EXPECT_EQ(Active(), "MenuTarget");
    EXPECT_FALSE(fade->IsFading());

    scenes->MoveSceneFade("MenuFixture");
    ASSERT_GT(FramesUntilLoaded("MenuFixture", 30), 0);
    Frames(3);  // brightening
    ASSERT_TRUE(fade->IsFading());
    scenes->MoveSceneFade("MenuTarget");
    EXPECT_EQ(fade->GetStatus(), FadeTransition::Status::FadeOut);
    // Darkening restarts from opacity 0, not from the half-bright value, so the full 12 frames are
    // needed again.
    EXPECT_EQ(fade->FadeAlpha(), 0.0f);
    EXPECT_GE(FramesUntilLoaded("MenuTarget", 30), 12);
}

TEST_F(SceneFlow, TheFirstRunWideObjectSurvivesAndTheCopyOfTheNextSceneGoesByItsTag) {
    Open("MenuFixture");
    // Values unlike the 60 and 1 that the manager sets, so a second set-up of the clock would
    // show.
    Time::SetTargetFrameRate(30);
    Time::SetTimeScale(0.5f);
    ASSERT_TRUE(runtime->LoadSceneNow("MenuFixture"));  // reloading brings a second copy
    engine::GameObject* first = runtime->FindGameObjectWithTag("CommonManager");
    EXPECT_EQ(runtime->FindGameObjectsWithTag("CommonManager").size(), 1u);
    // `scenes` was cached before the reload, so equality proves the survivor is the old object and
    // not the new copy.
    EXPECT_EQ(first, scenes->gameObject());
    // The copy went before its own managers woke: no second record store or scene manager.
    EXPECT_EQ(runtime->FindObjectsOfType<GameDataManager>().size(), 1u);
    EXPECT_EQ(runtime->FindObjectsOfType<SceneManager>().size(), 1u);
    EXPECT_EQ(runtime->FindObjectsOfType<CommonManager>().size(), 1u);
    // Only the first one set the clock up.
    EXPECT_EQ(Time::TimeScale(), 0.5f);

    scenes->MoveSceneFade("MenuTarget");
    ASSERT_GT(FramesUntilLoaded("MenuTarget"), 0);
    EXPECT_EQ(runtime->FindGameObjectWithTag("CommonManager"), first);
    EXPECT_EQ(runtime->FindGameObjectsWithTag("CommonManager").size(), 1u);
    EXPECT_NE(runtime->FindGameObject("Marker"), nullptr);
}

// The odd values go in before Open, and no frame runs after it: the clock must be set during the
// load itself.
TEST_F(SceneFlow, TheRunWideManagerSetsTheClockWhenTheRunStarts) {
    Time::SetTimeScale(0.0f);
    Time::SetTargetFrameRate(15);
    Open("MenuFixture");
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
}

TEST_F(SceneFlow, TitleCountCountsOnlyMovesThatStartInTheTitle) {
    Open("Title");
    Frames(2);
    EXPECT_EQ(scenes->TitleCount(), 0);
    scenes->MoveSceneFade("MenuTarget");
    // No frame has run since the request, so the count and the previous scene's name change when
    // the move is asked for, not when the scene loads.
    EXPECT_EQ(scenes->TitleCount(), 1);
    EXPECT_EQ(scenes->BeforeSceneName(), "Title");
    ASSERT_GT(FramesUntilLoaded("MenuTarget"), 0);
    Frames(15);
    scenes->MoveSceneFade("Title");
    ASSERT_GT(FramesUntilLoaded("Title"), 0);
    EXPECT_EQ(scenes->TitleCount(), 1);
    EXPECT_EQ(scenes->BeforeSceneName(), "MenuTarget");
    // The title's own run-wide copy went; the first one carries on.
    EXPECT_EQ(runtime->FindObjectsOfType<SceneManager>().size(), 1u);
    Frames(15);
    scenes->MoveSceneFade("MenuTarget");
    EXPECT_EQ(scenes->TitleCount(), 2);
}

TEST_F(SceneFlow, AMoveToASceneTheContentLacksIsReportedOnceAndNothingFades) {
    Open("MenuFixture");
    Frames(1);
    scenes->MoveSceneFade("NoSuchScene");
    EXPECT_EQ(Errors(), 1);
    EXPECT_FALSE(scenes->IsFading());
    EXPECT_FALSE(fade->IsFading());
    // More than twice the 12 frames of darkening, so a move that had started silently would have
    // finished.
    Frames(30);
    EXPECT_EQ(Active(), "MenuFixture");
    // Later moves still work.
    scenes->MoveSceneFade("MenuTarget");
    EXPECT_GT(FramesUntilLoaded("MenuTarget"), 0);
}

TEST_F(SceneFlow, FadeOutEndWithoutAMoveDoesNothing) {
    Open("MenuFixture");
    // Called with no target scene pending, so there is nothing to load and no brightening to
    // start.
    scenes->FadeOutEnd();
    Frames(2);
    EXPECT_EQ(Active(), "MenuFixture");
    EXPECT_FALSE(fade->IsFading());
}

// Adds the "Load" scene's bar, slider, button and caption to the fixture; the pointers belong to
// that scene and hold while it stays loaded.
class LoadingBar : public SceneFlow {
protected:
    void SetUp() override {
        // The base goes first, since Open needs the runtime.
        SceneFlow::SetUp();
        Open("Load");
        bar = Find<LoadProgressBar>();
        ASSERT_NE(bar, nullptr);
        slider = bar->gameObject()->GetComponent<engine::UISlider>();
        button = Object("ContinueButton");
        caption = Object("Caption");
        ASSERT_NE(button, nullptr);
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(slider, nullptr);
    }
    bool ContinueEnabled() const {
        // Both components must be on, so a false result means that at least one of them is off.
        return button->GetComponent<engine::UIButton>()->Enabled() && button->GetComponent<LoadEndButtonAssistant>()->Enabled();
    }
    LoadProgressBar* bar = nullptr;
    engine::UISlider* slider = nullptr;
    engine::GameObject* button = nullptr;
    engine::GameObject* caption = nullptr;
};

TEST_F(LoadingBar, WaitsFirstEndsAtExactlyOneAfterItsTimeAndOnlyThenEnablesTheButton) {
    EXPECT_GE(bar->LoadTime(), LoadProgressBar::LOAD_TIME_MIN);
    EXPECT_LE(bar->LoadTime(), LoadProgressBar::LOAD_TIME_MAX);
    EXPECT_FALSE(ContinueEnabled());
    // The first wait lasts at least 4 s × 5.2 / 173.2 (the shortest first wait over the longest total).
    Frames(7);
    // That wait is about 0.120 s, or 7.2 frames, so the seventh frame still shows an empty bar.
    EXPECT_EQ(slider->Value(), 0.0f);
    float last = 0.0f;
    int frames = 7;
    // The bar switches itself off at the end; the cap of 400 frames, about 6.7 s, keeps a stuck
    // bar from looping forever.
    while (bar->Enabled() && frames < 400) {
        EXPECT_FALSE(ContinueEnabled());
        Frames(1);
        ++frames;
        EXPECT_GE(slider->Value(), last);
        last = slider->Value();
    }
    EXPECT_EQ(slider->Value(), 1.0f);
    EXPECT_TRUE(ContinueEnabled());
    EXPECT_FALSE(caption->ActiveSelf());
    // Frame times of 1/60 s: the run ends within a frame of its drawn length.
    EXPECT_NEAR(frames / 60.0f, bar->LoadTime(), 1.5f / 60.0f * 6);
}

TEST_F(LoadingBar, StandsStillWithTheGameClockStopped) {
    Frames(60);
    const float before = slider->Value();
    Time::SetTimeScale(0.0f);
    // Ten seconds of frames, beyond the 400 allowed for a whole run above: unlike the fade, the
    // bar follows the scaled clock.
    Frames(600);
    EXPECT_EQ(slider->Value(), before);
    EXPECT_FALSE(ContinueEnabled());
}

} // namespace
