// The real title scene: bald-man pictures, best record, help picture and the skin panel.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UILabel.h"
#include "src/data/GameDataManager.h"
#include "src/game/CacheManager.h"
#include "src/scenes/SkinIcon.h"
#include "src/scenes/SkinPanel.h"
#include "src/scenes/TitleManager.h"
#include "src/ui/FallThroughCatcher.h"
#include "tests/game/scenes/MenuTestSupport.h"

namespace {

// Opens the title scene and checks its pictures, record label, help and skin panel by which
// objects are active. Preferences a test needs are written before Open, which loads the scene,
// runs a frame and keeps the TitleManager for later calls. Skins are followed along three paths:
// the selection mark on the icons, the value GameDataManager reads back, and the entry on disk.
class Title : public menutest::MenuTest {
protected:
    void Open(std::vector<double> draws = {}) {
        // The scripted draws must be in place before the load, because the scene draws its picture
        // as it opens; with none given, the random source is left as it is.
        if (!draws.empty()) engine::Random::Script(std::move(draws));
        ASSERT_TRUE(runtime->LoadSceneNow("Title"));
        Frames(1);
        title = Find<TitleManager>();
        ASSERT_NE(title, nullptr);
    }
    // Gives 0 to 3, or -1 when no picture is up; a second active picture fails the test but the
    // loop goes on. Only EXPECT_ fits here, as ASSERT_ needs a function that returns void.
    int ShownBaldMan() const {
        int shown = -1;
        for (int i = 0; i < 4; ++i) {
            if (Object("TitleBaldMan" + std::to_string(i))->ActiveSelf()) {
                EXPECT_EQ(shown, -1) << "two pictures at once";
                shown = i;
            }
        }
        return shown;
    }
    static void SaveSkin(int id) { engine::Prefs::SetString(GameDataManager::PLAYER_SKIN_KEY, std::to_string(id)); }
    // Reads through GameDataManager, so it gives the skin the game would use and not the stored
    // text: a saved 9 comes back as 0. SaveSkin writes the preference directly.
    int SavedSkin() const { return Find<GameDataManager>()->LoadPlayerSkin(); }
    bool Selected(int icon) const { return Object("SkinIcon" + std::to_string(icon))->transform().Find("Selection")->gameObject()->ActiveSelf(); }
    void OpenSkins() {
        title->OpenSkinMenu();
        Frames(1);
    }

    TitleManager* title = nullptr;
};

TEST_F(Title, OpensOnTheDrawnPictureAdvancedByOneAndEachClosingOfTheSkinPanelShowsTheNext) {
    // A draw of 2 is advanced to picture 3; the next step wraps from 3 to 0, and the one after
    // shows 1.
    Open({2});
    EXPECT_EQ(ShownBaldMan(), 3);
    OpenSkins();
    Click("SkinCloseButton");
    // The panel's window shrinks away first (0.15 s).
    EXPECT_TRUE(Object("SkinPanel")->ActiveSelf());
    Frames(12);
    EXPECT_FALSE(Object("SkinPanel")->ActiveSelf());
    EXPECT_EQ(ShownBaldMan(), 0);
    EXPECT_EQ(Find<CacheManager>()->BaldManNo, 0);
    title->ShowBaldMan();
    EXPECT_EQ(ShownBaldMan(), 1);
}

TEST_F(Title, ShowsTheBestClearedStageAndPlaysTheTitleMusic) {
    engine::Prefs::SetString(GameDataManager::HIGH_SCORE_KEY, "12");
    Open();
    Frames(1);
    EXPECT_EQ(On<engine::UILabel>("RecordLabel")->Text(), "Best 12");
    bool music = false;
    for (const auto& e : Events("sound")) music |= e["name"] == "BGM_Title" && e["kind"] == "bgm";
    EXPECT_TRUE(music);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(Title, AFreshInstallShowsBestZero) {
    Open();
    Frames(1);
    EXPECT_EQ(On<engine::UILabel>("RecordLabel")->Text(), "Best 0");
}

TEST_F(Title, TheHelpPictureGivesWayOnATouchReleasedOutsideTheWidgets) {
    Open();
    EXPECT_TRUE(Object("Help")->ActiveSelf());
    EXPECT_FALSE(Object("Main")->ActiveSelf());
    FallThroughCatcher* catcher = Find<FallThroughCatcher>();
    catcher->OnPress(true);
    EXPECT_TRUE(Object("Help")->ActiveSelf());
    // Only the release dismisses the help; Main is back at once while the help is still fading.
    catcher->OnPress(false);
    EXPECT_TRUE(Object("Main")->ActiveSelf());
    Frames(12);  // the help fades out first
    EXPECT_FALSE(Object("Help")->ActiveSelf());
    // The help button brings it back, and the next tap hides it again.
    Frames(1);
    Click("HelpButton");
    EXPECT_TRUE(Object("Help")->ActiveSelf());
    EXPECT_FALSE(Object("Main")->ActiveSelf());
    catcher->OnPress(true);
    catcher->OnPress(false);
    EXPECT_TRUE(Object("Main")->ActiveSelf());
}

TEST_F(Title, TheSkinPanelSelectsTheSavedSkinAndSavesAPressedOne) {
    SaveSkin(2);
    Open();
    OpenSkins();
    auto* panel = Find<SkinPanel>();
    ASSERT_EQ(panel->IconCount(), 6u);
    EXPECT_TRUE(Selected(2));
    Click("SkinIcon1");
    EXPECT_EQ(SavedSkin(), 1);
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(2));
    // Pressing the selected icon again saves nothing (the record changed behind its back stays).
    SaveSkin(3);
    // Icon 1 is still the selected one, so a press that saved again would put 1 over the 3.
    Click("SkinIcon1");
    EXPECT_EQ(SavedSkin(), 3);
}

// A stored skin that does not exist is no skin the head can wear: it reads as the first skin,
// with one message, and any open icon can still be chosen.
TEST_F(Title, ClosingTheSkinPanelPutsTheChosenSkinOnDisk) {
    Open();
    OpenSkins();
    Click("SkinIcon2");
    // Opens a second store on the same folder, so it reads what has been written to disk and not
    // what the running game holds. The choice gets there when the panel closes, not on the press.
    const auto onDisk = [] { return engine::PrefStore(engine::Prefs::Folder()).GetString(GameDataManager::PLAYER_SKIN_KEY); };
    EXPECT_EQ(onDisk(), "");
    Click("SkinCloseButton");
    Frames(60);  // the window closes with a short animation
    EXPECT_FALSE(Object("SkinPanel")->ActiveSelf());
    EXPECT_EQ(onDisk(), "2");
}

TEST_F(Title, ASavedSkinThatDoesNotExistReadsAsTheFirstAndAnyOpenIconCanBeChosen) {
    SaveSkin(9);
    Open();
    OpenSkins();
    EXPECT_EQ(SavedSkin(), 0);
    EXPECT_TRUE(Selected(0));
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(Selected(i)) << i;
    int told = 0;
    for (const auto& e : Events("error")) told += e.value("message", "").find("PLAYER_SKIN") != std::string::npos;
    EXPECT_EQ(told, 1);
    Click("SkinIcon3");
    EXPECT_EQ(SavedSkin(), 3);
    EXPECT_TRUE(Selected(3));
}

TEST_F(Title, IconsBeyondTheLastSkinShowTheLockAndIgnorePresses) {
    SaveSkin(0);
    Open();
    OpenSkins();
    // Skins run from 0 to 3 while the panel has six icons, so 4 and 5 are the locked ones. They
    // are clicked although disabled, to show that the saved skin and the selection hold.
    for (int i = 4; i < 6; ++i) {
        engine::GameObject* icon = Object("SkinIcon" + std::to_string(i));
        EXPECT_TRUE(icon->transform().Find("Lock")->gameObject()->ActiveSelf());
        EXPECT_FALSE(icon->GetComponent<engine::UIButton>()->IsEnabled());
        Click("SkinIcon" + std::to_string(i));
        EXPECT_EQ(SavedSkin(), 0);
        EXPECT_FALSE(Selected(i));
    }
    EXPECT_FALSE(Object("SkinIcon0")->transform().Find("Lock")->gameObject()->ActiveSelf());
}

} // namespace
