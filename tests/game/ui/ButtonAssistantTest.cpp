// Button assistants on a fixture scene: the base's colours, sound and fade rule, the toggles and
// the clear-panel buttons.
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/data/SettingDataManager.h"
#include "src/game/CacheManager.h"
#include "src/scenes/SceneManager.h"
#include "src/ui/NextLevelButtonAssistant.h"
#include "src/ui/PebbloButtonAssistan.h"
#include "src/ui/RetryButtonAssistant.h"
#include "src/ui/UIButtonAssistant.h"
#include "tests/game/scenes/MenuTestSupport.h"

namespace {

using engine::Color;
using engine::UIButton;

// Drives the button assistants through loaded fixture scenes and reads back what a player would
// see or hear: button states, colours, active objects, recorded sounds and stored settings. The
// tests write their preconditions first (preferences before a scene load, CacheManager fields
// before the panel is switched on), because the components take their starting look from them. A
// test then presses objects by name and checks either at once, for what the press itself does, or
// after some frames, for what an update or a fade does. Colours are compared with a tolerance of
// 1e-5 per channel.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

class Assistants : public menutest::MenuTest {
protected:
    // Stores both settings before the load, since the paired buttons choose from them which one to
    // show. The ASSERT leaves just this helper when it fails, so the calling test would still run
    // on.
    void Open(bool muted = false, bool haptic = false) {
        engine::Prefs::SetInt(SettingDataManager::IS_MUTE_KEY, muted ? 1 : 0);
        engine::Prefs::SetInt(SettingDataManager::IS_HAPTIC_KEY, haptic ? 1 : 0);
        ASSERT_TRUE(runtime->LoadSceneNow("MenuFixture"));
        Frames(1);
    }
    SceneManager* Scenes() const { return Find<SceneManager>(); }
};

TEST_F(Assistants, WhileAFadeRunsButtonsAreOffWithoutTurningGreyAndComeBackAfterIt) {
    Open();
    engine::GameObject* floating = Object("Floating");
    // Keeps the object over the scene change, so that the button and assistant pointers are still
    // valid after the fade.
    runtime->DontDestroyOnLoad(floating);
    auto* button = floating->GetComponent<UIButton>();
    auto* assistant = floating->GetComponent<UIButtonAssistant>();
    EXPECT_TRUE(button->IsEnabled());
    ExpectColor(button->DisabledColor(), {0.4f, 0.4f, 0.4f, 1.0f});

    Scenes()->MoveSceneFade("MenuTarget");
    Frames(1);
    EXPECT_FALSE(assistant->IsEnabled());
    EXPECT_FALSE(button->IsEnabled());
    // The disabled colour takes the normal one for the fade, so a switched-off button looks
    // unchanged; the grey 0.4 is back at the end.
    ExpectColor(button->DisabledColor(), assistant->NormalColor());
    const size_t sounds = Events("sound").size();
    button->OnClick();  // a press in this state reaches no handler
    EXPECT_EQ(Events("sound").size(), sounds);

    // The bound of 40 frames makes a fade that does not end fail below instead of hanging the run;
    // the extra frame afterwards gives the assistant an update without a fade.
    for (int i = 0; i < 40 && Scenes()->IsFading(); ++i) Frames(1);
    Frames(1);
    EXPECT_TRUE(button->IsEnabled());
    ExpectColor(button->DisabledColor(), {0.4f, 0.4f, 0.4f, 1.0f});
}

TEST_F(Assistants, APressPlaysTheClickSoundOnlyWhileEnabled) {
    Open();
    Click("Floating");
    EXPECT_EQ(SoundsNamed("SE_Button"), 1);
    auto* assistant = On<UIButtonAssistant>("Floating");
    assistant->SetIsEnabled(false);
    // PlaySE is called directly, past the button, so the unchanged count shows that the
    // assistant's own flag silences it.
    assistant->PlaySE();
    EXPECT_EQ(SoundsNamed("SE_Button"), 1);
}

TEST_F(Assistants, CaptionsAndIconsDarkenWithTheButtonChannelByChannel) {
    Open();
    auto* assistant = On<UIButtonAssistant>("Start");
    // The button's own sprite, the caption and the icon; the inactive label is left out.
    ASSERT_EQ(assistant->ChildLabels().size(), 1u);
    ASSERT_EQ(assistant->ChildSprites().size(), 2u);
    auto* button = On<UIButton>("Start");
    button->SetState(UIButton::State::Pressed, true);
    Frames(1);
    ExpectColor(On<engine::UISprite>("Start")->GetColor(), {0.6f, 0.6f, 0.6f, 1.0f});
    // Pressed multiplies the colour channels by 0.6 and alpha by 1: red (1, 0, 0) becomes (0.6, 0,
    // 0), and the icon's alpha stays 128/255.
    ExpectColor(On<engine::UILabel>("Caption")->GetColor(), {0.6f, 0.0f, 0.0f, 1.0f});
    ExpectColor(On<engine::UILabel>("Caption")->EffectColor(), {0.0f, 0.6f, 0.0f, 1.0f});
    ExpectColor(On<engine::UISprite>("Icon")->GetColor(), {0.6f, 0.6f, 0.6f, 128.0f / 255.0f});
    // The target sprite is also in the list: white times its own colour, so it stays.
    Frames(3);
    // Multiplying the sprite by its own tinted colour again would show here as 0.6 * 0.6 = 0.36.
    ExpectColor(On<engine::UISprite>("Start")->GetColor(), {0.6f, 0.6f, 0.6f, 1.0f});
}

TEST_F(Assistants, TheStartButtonFadesToTheStageSelect) {
    Open();
    Click("Start");
    EXPECT_EQ(SoundsNamed("SE_Button"), 1);
    EXPECT_EQ(Errors(), 0);
    EXPECT_TRUE(Scenes()->IsFading());
    Frames(30);
    EXPECT_EQ(runtime->GetActiveScene()->Name(), "StageSelect");
}

TEST_F(Assistants, SoundPairShowsTheButtonThatChangesTheSettingAndTheClickFollowsIt) {
    Open(/*muted=*/true);
    EXPECT_FALSE(Object("Mute")->ActiveSelf());
    EXPECT_TRUE(Object("Unmute")->ActiveSelf());
    Click("Unmute");
    EXPECT_EQ(engine::Prefs::GetInt(SettingDataManager::IS_MUTE_KEY), 0);
    EXPECT_FALSE(Object("Unmute")->ActiveSelf());
    EXPECT_TRUE(Object("Mute")->ActiveSelf());
    EXPECT_EQ(SoundsNamed("SE_Button"), 1);  // played after unmuting
    Frames(1);
    Click("Mute");
    EXPECT_EQ(engine::Prefs::GetInt(SettingDataManager::IS_MUTE_KEY), 1);
    EXPECT_TRUE(Object("Unmute")->ActiveSelf());
    // The count runs over the whole test, so this 1 is still the sound of the Unmute press.
    EXPECT_EQ(SoundsNamed("SE_Button"), 1);  // muted first, so silent
}

TEST_F(Assistants, VibrationPairWritesTheSetting) {
    Open(false, /*haptic=*/true);
    EXPECT_TRUE(Object("VibOff")->ActiveSelf());
    EXPECT_FALSE(Object("VibOn")->ActiveSelf());
    Click("VibOff");
    EXPECT_EQ(engine::Prefs::GetInt(SettingDataManager::IS_HAPTIC_KEY), 0);
    EXPECT_TRUE(Object("VibOn")->ActiveSelf());
    Click("VibOn");
    EXPECT_EQ(engine::Prefs::GetInt(SettingDataManager::IS_HAPTIC_KEY), 1);
    EXPECT_TRUE(Object("VibOff")->ActiveSelf());
}

TEST_F(Assistants, ToStageSelectRestartsTheGameClockEvenFromAPause) {
    Open();
    engine::Time::SetTimeScale(0.0f);
    Click("ToStageSelect");
    // Read without a frame in between, so the press itself sets the scale back to 1.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(Assistants, PauseOutsideTheGameSceneReloadsTheSceneAtOnce) {
    Open();
    Click("ToTarget");
    Frames(1);
    const auto loads = Events("scene_loaded");
    // One load is from Open, the second from the press.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads.back()["name"], "MenuFixture");
    EXPECT_FALSE(Scenes()->IsFading());
}

// The clear/miss panel: next, retry and skip buttons.
class ClearPanel : public menutest::MenuTest {
protected:
    /// Shows the panel as the result step does; `frames` frames then pass.
    void Build(bool cleared, int stage, int frames = 1) {
        ASSERT_TRUE(runtime->LoadSceneNow("ClearPanelFixture"));
        cache = Find<CacheManager>();
        // Both values go in before the panel is switched on: with frames = 0 the buttons have just
        // that activation to decide from.
        cache->IsClear = cleared;
        cache->StageNo = stage;
        Object("Panel")->SetActive(true);
        Frames(frames);
    }
    bool Shown(const std::string& name) const { return Object(name)->ActiveSelf(); }
    // Null until Build runs, and looked up again by it after each load.
    CacheManager* cache = nullptr;
};

TEST_F(ClearPanel, NextStageButtonDecidesWhichButtonsShow) {
    struct Case {
        bool cleared;
        int stage;
        bool next, retry, skip;
    };
    // All three start shown; after the last stage retry and skip keep that.
    for (const Case c : {Case{true, 36, false, true, true}, Case{false, 5, false, true, false},
                         Case{false, 36, false, true, false}, Case{true, 5, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "cleared " << c.cleared << " stage " << c.stage);
        // Already so in the frame the panel is shown, which is drawn before any Start runs.
        Build(c.cleared, c.stage, 0);
        // Frame 0 reads the result of the activation alone; frame 1 checks that the first update
        // leaves it as it is.
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_EQ(Shown("Next"), c.next) << "frame " << frame;
            EXPECT_EQ(Shown("Retry"), c.retry) << "frame " << frame;
            EXPECT_EQ(Shown("Skip"), c.skip) << "frame " << frame;
            Frames(1);
        }
    }
}

TEST_F(ClearPanel, NextGoesOnOnceAndWithoutHelp) {
    Build(true, 5);
    // Set after Build, so it is the press that must clear it.
    cache->NeetToShowHelp = true;
    Click("Next");
    EXPECT_EQ(cache->StageNo, 6);
    EXPECT_FALSE(cache->NeetToShowHelp);
    EXPECT_TRUE(Find<SceneManager>()->IsFading());
    Frames(1);
    Click("Next");  // switched off by its own press, not by the fade
    EXPECT_EQ(cache->StageNo, 6);
}

TEST_F(ClearPanel, RetrySwitchesOffItselfAndTheSkipButtonAndStaysOffAfterTheFade) {
    Build(false, 5);
    // A miss hides the skip button, so it is shown by hand here to see Retry disable it.
    Object("Skip")->SetActive(true);
    cache->NeetToShowHelp = true;
    Click("Retry");
    EXPECT_FALSE(cache->NeetToShowHelp);
    EXPECT_EQ(cache->StageNo, 5);
    EXPECT_FALSE(On<UIButton>("Skip")->IsEnabled());
    EXPECT_TRUE(Find<SceneManager>()->IsFading());
    Frames(1);
    EXPECT_FALSE(On<UIButton>("Retry")->IsEnabled());
}

} // namespace

namespace {

class MoreApps : public menutest::MenuTest {
protected:
    /// Opens the fixture with the list last viewed `ago` before now (none stored when negative).
    void Open(std::int64_t agoTicks) {
        if (agoTicks >= 0) {
            // Stored as the decimal text of ToBinary, not as raw ticks, and as a local time.
            const engine::DateTime seen(engine::DateTime::Now().Ticks() - agoTicks, engine::DateTime::Kind::Local);
            engine::Prefs::SetString(SettingDataManager::LAST_VIEW_DATA_MOVE_APPS_KEY, std::to_string(seen.ToBinary()));
        }
        ASSERT_TRUE(runtime->LoadSceneNow("MenuFixture"));
        Frames(1);
    }
    bool Badge() const { return Object("NewBadge")->ActiveSelf(); }
};

constexpr std::int64_t HOUR = engine::DateTime::TICKS_PER_SECOND * 3600;
constexpr std::int64_t DAY = engine::DateTime::TICKS_PER_DAY;

TEST_F(MoreApps, TheBadgeShowsOnAFreshInstallAndGoesWithAPress) {
    Open(-1);
    EXPECT_TRUE(Badge());
    Click("MoreApps");
    EXPECT_FALSE(Badge());
    EXPECT_EQ(SoundsNamed("SE_Button"), 1);
    // The press recorded now: a new visit shows no badge.
    ASSERT_TRUE(runtime->LoadSceneNow("MenuFixture"));
    Frames(1);
    EXPECT_FALSE(Badge());
}

TEST_F(MoreApps, NineDaysAndTwentyThreeHoursAreNotEnough) {
    // 239 hours, one short of ten days: rounding the age up to whole days would show the badge.
    // The spare hour also covers the time the test itself takes.
    Open(9 * DAY + 23 * HOUR);
    EXPECT_FALSE(Badge());
}

TEST_F(MoreApps, TenWholeDaysBringTheBadgeBack) {
    // 241 hours, an hour past the mark; the exact ten-day boundary is not pinned down here.
    Open(10 * DAY + HOUR);
    EXPECT_TRUE(Badge());
}

} // namespace
