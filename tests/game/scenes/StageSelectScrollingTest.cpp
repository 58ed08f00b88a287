// The live stage select (the scrolling layout of the scene "StageSelect"): which stages open,
// what a press does, the fillers per screen shape, the music and the way back.
#include <algorithm>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "src/core/StageContent.h"
#include "src/game/CacheManager.h"
#include "src/scenes/SceneManager.h"
#include "src/scenes/StageSelectManagerNew.h"
#include "src/ui/StageSelectButton.h"
#include "tests/game/scenes/StageSelectTestSupport.h"

namespace {

using selecttest::StageSelectTest;

// Drives the stage select in a headless runtime and checks what the player would see and set off.
// A test writes the best cleared stage first and loads the scene afterwards, so that the buttons
// come up with that record. The buttons are then taken from the manager's grid and judged by two
// look checks, or pressed, either straight through their click handler or by touches sent through
// the input layer. Effects are read from CacheManager, SceneManager and the event log. Tests with
// several cases rebuild the fixture by hand, so neither record nor scene carries over.
class ScrollingSelect : public StageSelectTest {
protected:
    /// The stage buttons by stage number (index 0 is stage 1).
    std::vector<StageSelectButton*> Buttons() const {
        // Grid child order is what makes index n - 1 mean stage n, so callers that index depend on
        // it. The pointers belong to the loaded scene: after another load, call this again.
        auto* manager = Find<StageSelectManagerNew>();
        std::vector<StageSelectButton*> out;
        for (engine::Transform* child : manager->gridStages->transform().Children()) {
            // Fillers sit in the same grid but have no StageSelectButton, so they are passed over:
            // at 1536 × 2048 the grid holds 48 children and 36 of them come back.
            if (auto* b = child->gameObject()->GetComponent<StageSelectButton>()) out.push_back(b);
        }
        return out;
    }
    static bool LooksLocked(const StageSelectButton& b) {
        const auto* sprite = b.gameObject()->GetComponent<engine::UISprite>();
        const auto* widget = b.gameObject()->GetComponent<engine::UIButton>();
        // The lock picture must be on the sprite now and also be the button's normal picture, and
        // both the UIButton and the StageSelectButton must be off. The number is hidden by its
        // inactive object, so its text is not looked at.
        return sprite->SpriteName() == "level_bg_lock" && widget->NormalSprite() == "level_bg_lock" && !widget->IsEnabled() &&
               !b.Enabled() && !b.LblStageNo->gameObject()->ActiveSelf();
    }
    /// Open, and in the cleared look (green, a star) when `cleared`.
    static bool LooksOpen(const StageSelectButton& b, bool cleared = false) {
        const auto* sprite = b.gameObject()->GetComponent<engine::UISprite>();
        const auto* widget = b.gameObject()->GetComponent<engine::UIButton>();
        const char* look = cleared ? "level_bg_clear" : "level_bg";
        return sprite->SpriteName() == look && widget->NormalSprite() == look && widget->IsEnabled() && b.Enabled() &&
               b.LblStageNo->gameObject()->ActiveSelf() && b.LblStageNo->Text() == std::to_string(b.StageNo());
    }
    // Calls the handler itself, with no touch and no frame step, so two calls in a row fall in the
    // same frame. Use Tap where the routing of the touch matters.
    void Click(StageSelectButton& b) { b.gameObject()->GetComponent<engine::UIButton>()->OnClick(); }
};

TEST_F(ScrollingSelect, StagesOpenUpToOneAfterTheBestCleared) {
    struct Case {
        const char* best;
        int lastOpen;
    };
    // No record; a fresh first clear; the middle; the last stage open but not cleared; all cleared.
    for (const Case c : {Case{nullptr, 1}, Case{"1", 2}, Case{"5", 6}, Case{"35", 36}, Case{"36", 36}}) {
        SCOPED_TRACE(c.best ? c.best : "no record");
        // The framework has already run SetUp once for this test, so each case begins by undoing
        // it. TearDown deletes the preference folder, which keeps one case's record out of the
        // next; after the last case the framework's own TearDown cleans up.
        TearDown();
        SetUp();
        if (c.best) SetBest(c.best);
        Load("StageSelect");
        const auto buttons = Buttons();
        ASSERT_EQ(buttons.size(), 36u);
        for (int n = 1; n <= 36; ++n) {
            const StageSelectButton& b = *buttons[static_cast<size_t>(n - 1)];
            SCOPED_TRACE(n);
            EXPECT_EQ(b.StageNo(), n);
            EXPECT_EQ(b.gameObject()->Name(), (n < 10 ? "0000" : "000") + std::to_string(n));
            // A stage whose scene this build does not have yet stays locked whatever the record.
            if (n <= c.lastOpen && StageContent::IsBuilt(n)) {
                // With best "5", stages 1 to 5 must look cleared and stage 6 open but not cleared.
                // The null test comes first because std::stoi cannot take a null string.
                EXPECT_TRUE(LooksOpen(b, c.best && n <= std::stoi(c.best)));
            } else {
                EXPECT_TRUE(LooksLocked(b));
            }
            // Locked buttons are white, not greyed: the lock picture shows as drawn.
            EXPECT_EQ(b.gameObject()->GetComponent<engine::UIButton>()->DisabledColor(), engine::Color::White());
        }
    }
}

TEST_F(ScrollingSelect, PressingAnOpenStageStoresItAndFadesToTheGame) {
    SetBest(5);
    Load("StageSelect");
    auto buttons = Buttons();
    Click(*buttons[5]);  // stage 6, the first past the best
    auto* cache = Find<CacheManager>();
    EXPECT_EQ(cache->StageNo, 6);
    EXPECT_TRUE(cache->NeetToShowHelp);
    EXPECT_TRUE(Find<SceneManager>()->IsFading());
    const auto sounds = Events("sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().value("name", ""), "SE_Button");
}

TEST_F(ScrollingSelect, ASecondPressInTheSameFrameDoesNotChangeTheStage) {
    SetBest(5);
    Load("StageSelect");
    auto buttons = Buttons();
    Click(*buttons[0]);
    // Stage 3 is open too, so only the press already taken can hold it back; were it accepted,
    // StageNo would be 3.
    Click(*buttons[2]);
    EXPECT_EQ(Find<CacheManager>()->StageNo, 1);
}

TEST_F(ScrollingSelect, ATapOnStageOnePlaysItAndATapOnALockedStageDoesNothing) {
    Load("StageSelect");
    auto buttons = Buttons();
    const size_t soundsBefore = Events("sound").size();
    Tap(*buttons[1]->gameObject()->GetComponent<engine::UISprite>());  // stage 2, locked
    Frames(30);
    EXPECT_FALSE(Find<SceneManager>()->IsFading());
    EXPECT_EQ(Events("sound").size(), soundsBefore);
    EXPECT_EQ(Find<CacheManager>()->StageNo, 1);
    EXPECT_FALSE(Find<CacheManager>()->NeetToShowHelp);

    Tap(*buttons[0]->gameObject()->GetComponent<engine::UISprite>());
    EXPECT_TRUE(Find<SceneManager>()->IsFading());
    EXPECT_TRUE(Find<CacheManager>()->NeetToShowHelp);
    Frames(30);
    const auto loads = Events("scene_loaded");
    ASSERT_FALSE(loads.empty());
    // The stage's own scene is loaded after Game and so is the last one logged, while Game stays
    // the active scene.
    EXPECT_EQ(loads.back().value("name", ""), "Stage1");
    EXPECT_EQ(runtime->GetActiveScene()->Name(), "Game");
}

TEST_F(ScrollingSelect, ADragThatStartsOnAStageScrollsInsteadOfPlayingIt) {
    SetBest(36);
    Load("StageSelect");
    auto* sprite = Buttons()[20]->gameObject()->GetComponent<engine::UISprite>();
    float rotation = 0.0f;
    const engine::UIBackend::Rect r = sprite->ScreenRect(rotation);
    const float x = r.x + r.width * 0.5f, y = r.y + r.height * 0.5f;
    const float panelY = Find<StageSelectManagerNew>()->scrollView->transform().LocalPosition().y;
    engine::Input::PointerDown(0, Window(x, y));
    Step();
    // Six moves of 30 pixels carry the finger 180 pixels up; the release below is at that same
    // point and adds no movement.
    for (int i = 1; i <= 6; ++i) {
        engine::Input::PointerMove(0, Window(x, y + 30.0f * static_cast<float>(i)));
        Step();
    }
    engine::Input::PointerUp(0, Window(x, y + 180.0f));
    Step();
    EXPECT_FALSE(Find<SceneManager>()->IsFading());
    EXPECT_GT(Find<StageSelectManagerNew>()->scrollView->transform().LocalPosition().y, panelY + 100.0f);
}

TEST_F(ScrollingSelect, ButtonsAreOffWhileTheFadeRuns) {
    SetBest(5);
    Load("StageSelect");
    auto buttons = Buttons();
    Click(*buttons[0]);
    Frames(1);
    for (const StageSelectButton* b : buttons) EXPECT_FALSE(b->gameObject()->GetComponent<engine::UIButton>()->IsEnabled());
}

TEST_F(ScrollingSelect, FillersFollowTheScreenShape) {
    struct Case {
        int width, height, fillers;
    };
    // 9:19.5, exactly 1:2, 9:16, exactly 0.7, 3:4.
    for (const Case c : {Case{1080, 2340, 0}, Case{500, 1000, 0}, Case{1080, 1920, 8}, Case{700, 1000, 8}, Case{1536, 2048, 12}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TearDown();
        SetUp();
        // After SetUp, which puts the size back to 540 × 960, and before Load, so that the scene
        // is laid out for this shape.
        SetScreen(c.width, c.height);
        Load("StageSelect");
        auto* manager = Find<StageSelectManagerNew>();
        // The call gives the number of fillers for the shape, and once it is done the grid must
        // hold exactly that many besides the 36 stages, not a second set.
        EXPECT_EQ(manager->AddDumpItems(), c.fillers);
        const auto& items = manager->gridStages->transform().Children();
        ASSERT_EQ(items.size(), static_cast<size_t>(36 + c.fillers));
        // Every item, filler or button, drags the view.
        for (engine::Transform* item : items) {
            auto* forwarder = item->gameObject()->GetComponent<engine::UIDragScrollView>();
            ASSERT_NE(forwarder, nullptr);
            EXPECT_EQ(forwarder->ScrollView(), manager->scrollView.Get());
        }
        // The grid laid them out in rows (four, or five on wide screens), the fillers after stage 36.
        const int perLine = manager->gridStages->MaxPerLine();
        // Width / height >= 3 / 4 in whole numbers; the - 1 lets the exact ratio in. 1536 × 2048
        // gives 6144 > 6143, so five per row; 700 × 1000 gives 2800 against 2999, so four.
        EXPECT_EQ(perLine, c.width * 4 > c.height * 3 - 1 ? 5 : 4);
        EXPECT_NEAR(items[perLine]->LocalPosition().y, items[0]->LocalPosition().y - manager->gridStages->CellHeight(), 0.01f);
        EXPECT_NEAR(items[perLine - 1]->LocalPosition().y, items[0]->LocalPosition().y, 0.01f);
        EXPECT_EQ(items.back()->gameObject()->GetComponent<StageSelectButton>() == nullptr, c.fillers > 0);
        // Fillers are no blank tiles: each shows a wig, in both hairs by turns.
        for (size_t i = 36; i < items.size(); ++i) {
            const engine::Transform& filler = *items[i];
            ASSERT_GT(filler.ChildCount(), 0u);
            const auto* picture = filler.GetChild(0)->gameObject()->GetComponent<engine::UISprite>();
            ASSERT_NE(picture, nullptr);
            // The turns go by position in the grid: the first filler is at index 36, which is
            // even, so they start with Wig0.
            EXPECT_EQ(picture->SpriteName(), i % 2 == 0 ? "Wig0" : "Wig1");
        }
    }
}

TEST_F(ScrollingSelect, TheTitleMusicStartsAtOnceAndTheBackButtonGoesToTheTitle) {
    Load("StageSelect");
    const auto sounds = Events("sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front().value("name", ""), "BGM_Title");
    EXPECT_EQ(sounds.front().value("kind", ""), "bgm");

    engine::GameObject* back = nullptr;
    for (auto* b : runtime->FindObjectsOfType<engine::UIButton>()) {
        if (b->gameObject()->Name() == "BackButton") back = b->gameObject();
    }
    ASSERT_NE(back, nullptr);
    Tap(*back->GetComponent<engine::UISprite>());
    Frames(30);
    EXPECT_EQ(runtime->GetActiveScene()->Name(), "Title");
}

TEST_F(ScrollingSelect, ADamagedRecordOpensOnlyTheFirstStageAndIsKept) {
    SetBest("five");
    Load("StageSelect");
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 36u);
    EXPECT_TRUE(LooksOpen(*buttons[0]));
    EXPECT_TRUE(std::all_of(buttons.begin() + 1, buttons.end(), [](auto* b) { return LooksLocked(*b); }));
    EXPECT_EQ(engine::Prefs::GetString("HIGH_SCORE_KEY"), "five");
    // Told once, not once per button.
    int told = 0;
    for (const auto& e : Events("error")) told += e.value("message", "").find("HIGH_SCORE_KEY") != std::string::npos;
    EXPECT_EQ(told, 1);
}

TEST_F(ScrollingSelect, TheWindowReachesDownToTheScreenBottomOnEveryShape) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        TearDown();
        SetUp();
        SetScreen(w, h);
        Load("StageSelect");
        auto* panel = Find<StageSelectManagerNew>()->scrollView->Panel();
        engine::UIBackend::Rect clip;
        ASSERT_TRUE(panel->ScreenClipRect(clip));
        // From just above the bottom edge to below the header, whatever the height.
        EXPECT_GT(clip.y, 0.0f);
        // Rects count y upwards from the screen bottom, so clip.y is the lower edge: at 960 high
        // it must lie between 0 and 48, and the upper edge between 720 and 960.
        EXPECT_LT(clip.y, h * 0.05f);
        EXPECT_GT(clip.y + clip.height, h * 0.75f);
        EXPECT_LT(clip.y + clip.height, static_cast<float>(h));
    }
}

TEST_F(ScrollingSelect, ComingBackFromTheGameKeepsOneSetOfManagersAndTheStage) {
    SetBest(5);
    Load("StageSelect");
    Click(*Buttons()[0]);
    Frames(30);
    ASSERT_EQ(runtime->GetActiveScene()->Name(), "Game");
    // Set by hand to a stage other than the pressed one, so the check after the return shows that
    // the value was kept and not put back to 1.
    Find<CacheManager>()->StageNo = 4;
    Find<SceneManager>()->MoveSceneFade("StageSelect");
    Frames(30);
    ASSERT_EQ(runtime->GetActiveScene()->Name(), "StageSelect");
    EXPECT_EQ(runtime->FindObjectsOfType<SceneManager>().size(), 1u);
    EXPECT_EQ(runtime->FindObjectsOfType<CacheManager>().size(), 1u);
    EXPECT_EQ(runtime->FindObjectsOfType<StageSelectManagerNew>().size(), 1u);
    EXPECT_EQ(Find<CacheManager>()->StageNo, 4);
    // The scene was loaded anew, so the buttons are too. With best 5, index 5 is stage 6, open but
    // not cleared, and index 6 is stage 7, the first locked one.
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 36u);
    EXPECT_TRUE(LooksOpen(*buttons[5]));
    EXPECT_TRUE(LooksLocked(*buttons[6]));
    // The buttons take presses again once the fade is over.
    Frames(20);
    EXPECT_TRUE(buttons[0]->gameObject()->GetComponent<engine::UIButton>()->IsEnabled());
}

} // namespace
