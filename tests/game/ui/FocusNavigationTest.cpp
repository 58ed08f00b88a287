// Keyboard and pad focus over the real screens: every button a player could click can be
// reached with the arrow keys from where the focus starts, and nothing else.
#include <gtest/gtest.h>

#include <set>

#include "engine/prefs/Prefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UISlider.h"
#include "src/data/GameDataManager.h"
#include "src/game/CacheManager.h"
#include "src/game/GameManager.h"
#include "src/scenes/TitleManager.h"
#include "src/ui/FallThroughCatcher.h"
#include "tests/game/scenes/MenuTestSupport.h"

namespace {

using engine::UIButton;
using engine::UIFocus;
using Names = std::set<std::string>;

class FocusNavigation : public menutest::MenuTest {
protected:
    /// A button's name; a slider's with its holder's (the settings window's bars are all "Track").
    static std::string Label(const engine::GameObject* o) {
        const engine::Transform* parent = o->transform().Parent();
        return o->GetComponent<engine::UISlider>() && parent ? parent->gameObject()->Name() + "/" + o->Name()
                                                             : o->Name();
    }
    static Names CandidateNames() {
        Names names;
        for (engine::GameObject* b : UIFocus::Candidates()) names.insert(Label(b));
        return names;
    }
    /// Every button the arrow keys lead to from where the focus first shows.
    static Names Reachable(std::string* first = nullptr) {
        UIFocus::Hide();
        UIFocus::Move(UIFocus::Direction::Down);
        engine::GameObject* start = UIFocus::Focused();
        if (!start) return {};
        if (first) *first = Label(start);
        Names seen;
        std::vector<engine::GameObject*> todo{start};
        while (!todo.empty()) {
            engine::GameObject* b = todo.back();
            todo.pop_back();
            if (!seen.insert(Label(b)).second) continue;
            for (auto d : {UIFocus::Direction::Up, UIFocus::Direction::Down, UIFocus::Direction::Left,
                           UIFocus::Direction::Right}) {
                UIFocus::SetFocus(b);
                UIFocus::Move(d);
                todo.push_back(UIFocus::Focused());
            }
        }
        UIFocus::SetFocus(start);
        return seen;
    }
    void ExpectReachable(const Names& expected, const std::string& first) {
        EXPECT_EQ(CandidateNames(), expected);
        std::string start;
        EXPECT_EQ(Reachable(&start), expected);
        EXPECT_EQ(start, first);
    }
    void Game(bool cleared) {
        runtime->CreateObject("Cache")->AddComponent<CacheManager>()->StageNo = 1;
        ASSERT_TRUE(runtime->LoadSceneNow("Game"));
        Frames(5);
        gm = Find<GameManager>();
        ASSERT_NE(gm, nullptr);
        gm->GameEnd(cleared);
        Frames(4 * 60);
    }
    GameManager* gm = nullptr;
};

TEST_F(FocusNavigation, TitleAndItsWindows) {
    ASSERT_TRUE(runtime->LoadSceneNow("Title"));
    Frames(1);
    Find<FallThroughCatcher>()->onPressEnd.Invoke();  // the help picture goes
    Frames(30);
    ExpectReachable({"MoreAppsButton", "AdButton", "StartButton", "SkinButton", "HelpButton", "LeaderboardButton",
                     "SettingsButton"},
                    "StartButton");

    Click("SettingsButton");
    Frames(30);
    ExpectReachable(
        {"SettingsCloseButton", "MusicSlider/Track", "EffectsSlider/Track", "SoundOnButton", "VibrationOffButton",
         "FullscreenButton", "FocusPauseButton", "ReducedMotionButton", "LanguageButton"},
        "SettingsCloseButton");
    // Along a slider's bar the arrows set the volume, a tenth a press.
    engine::GameObject* music = Object("MusicSlider")->transform().Find("Track")->gameObject();
    auto* bar = music->GetComponent<engine::UISlider>();
    const float before = bar->Value();
    UIFocus::SetFocus(music);
    UIFocus::Move(UIFocus::Direction::Left);
    EXPECT_EQ(UIFocus::Focused(), music);
    EXPECT_NEAR(bar->Value(), before - 0.1f, 1e-4f);
    UIFocus::Move(UIFocus::Direction::Down);
    EXPECT_NE(UIFocus::Focused(), music) << "across the bar the focus moves on";
    Click("SettingsCloseButton");
    Frames(30);
    EXPECT_EQ(CandidateNames().count("StartButton"), 1u);

    Find<TitleManager>()->OpenSkinMenu();
    Frames(30);
    ExpectReachable({"SkinIcon0", "SkinIcon1", "SkinIcon2", "SkinIcon3", "SkinCloseButton"}, "SkinIcon0");
    // Back takes the panel's close button.
    EXPECT_TRUE(UIFocus::Back());
    Frames(30);
    EXPECT_EQ(CandidateNames().count("StartButton"), 1u);
}

TEST_F(FocusNavigation, StageSelectReachesEveryOpenStageScrollingToIt) {
    engine::Prefs::SetString(GameDataManager::HIGH_SCORE_KEY, "36");
    ASSERT_TRUE(runtime->LoadSceneNow("StageSelect"));
    Frames(5);
    Names all{"BackButton"};
    for (int i = 1; i <= 36; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "%05d", i);
        all.insert(name);
    }
    ExpectReachable(all, "00036");  // the stage to play next
}

TEST_F(FocusNavigation, PausePanel) {
    runtime->CreateObject("Cache")->AddComponent<CacheManager>()->StageNo = 1;
    ASSERT_TRUE(runtime->LoadSceneNow("Game"));
    Frames(5);
    EXPECT_TRUE(CandidateNames().empty()) << "the heads-up display over play takes no focus";
    Find<GameManager>()->Pause();
    Frames(20);
    ExpectReachable({"ResumeButton", "PauseToTitleButton", "PauseToStageSelectButton", "PauseSettingsButton"},
                    "ResumeButton");
    // The settings window over the pause panel keeps the focus to itself.
    Click("PauseSettingsButton");
    Frames(20);
    EXPECT_EQ(CandidateNames().count("ResumeButton"), 0u);
    EXPECT_EQ(CandidateNames().count("LanguageButton"), 1u);
}

TEST_F(FocusNavigation, ClearPanel) {
    Game(true);
    ExpectReachable({"NextButton", "ToTitleButton", "ToStageSelectButton", "ShareButton"}, "NextButton");
}

TEST_F(FocusNavigation, MissPanel) {
    Game(false);
    // The skip button stays disabled here: no video is ever ready without the desktop host.
    ExpectReachable({"RetryButton", "ToTitleButton", "ToStageSelectButton", "ShareButton"}, "RetryButton");
}

TEST_F(FocusNavigation, ResultScreen) {
    engine::Prefs::SetString(GameDataManager::HIGH_SCORE_KEY, "36");
    auto* cache = runtime->CreateObject("Cache")->AddComponent<CacheManager>();
    cache->IsClear = true;
    cache->StageNo = 36;
    ASSERT_TRUE(runtime->LoadSceneNow("Result"));
    Frames(30);
    // The last stage has no next one.
    ExpectReachable({"RetryButton", "ShareButton", "ToTitleButton", "ToStageSelectButton"}, "RetryButton");
}

} // namespace
