// The paged stage select (StageSelectManager, StageSelectUICreator, StageSelectButtonAssistant)
// on a fixture scene: pages of 20, the page of the last played stage first, the page slides,
// the lock rule and the press.
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "src/game/CacheManager.h"
#include "src/scenes/SceneManager.h"
#include "src/scenes/StageSelectManager.h"
#include "src/scenes/StageLock.h"
#include "src/scenes/StageSelectUICreator.h"
#include "src/ui/StageSelectButtonAssistant.h"
#include "tests/game/scenes/StageSelectTestSupport.h"

namespace {

// Opens the paged stage select for a chosen last played stage and checks where its two pages
// stand, which arrows show and which stages take a press. Open stores the stage number after the
// load but before the first frames, so the manager finds it when it picks its page. The helpers
// read pages from the manager's list, so they work only after Open. Tests that need a best stage
// or a screen shape set it before Open, and those that need several openings rebuild the fixture
// in between.
class PagedSelect : public selecttest::StageSelectTest {
protected:
    /// Loads the fixture as if the last played stage were `lastStage`.
    void Open(int lastStage) {
        ASSERT_TRUE(runtime->LoadSceneNow("PagedStageSelectFixture"));
        Find<CacheManager>()->StageNo = lastStage;
        Frames(2);
        manager = Find<StageSelectManager>();
        ASSERT_NE(manager, nullptr);
    }
    // The checked `at` throws on a page that does not exist instead of reading past the list.
    engine::GameObject* Page(int i) const { return manager->UnionList().at(static_cast<size_t>(i)).Get(); }
    float PageX(int i) const { return Page(i)->transform().LocalPosition().x; }
    // Searches the enabled buttons first, then the direct children of each page, and returns null
    // if no button carries the number.
    StageSelectButtonAssistant* Button(int stageNo) const {
        for (auto* b : runtime->FindObjectsOfType<StageSelectButtonAssistant>()) {
            if (b->StageNo() == stageNo) return b;
        }
        // Locked buttons have their component switched off, which the search above skips.
        for (int p = 0; p < static_cast<int>(manager->UnionList().size()); ++p) {
            for (auto* child : Page(p)->transform().Children()) {
                auto* b = child->gameObject()->GetComponent<StageSelectButtonAssistant>();
                if (b && b->StageNo() == stageNo) return b;
            }
        }
        return nullptr;
    }
    bool BackShown() const { return manager->BackUnionButton->ActiveSelf(); }
    bool NextShown() const { return manager->NextUnionButton->ActiveSelf(); }

    StageSelectManager* manager = nullptr;
};

TEST_F(PagedSelect, ThirtySixStagesMakePagesOfTwentyAndSixteen) {
    Open(1);
    ASSERT_EQ(manager->UnionList().size(), 2u);
    EXPECT_EQ(Page(0)->transform().ChildCount(), 20);
    EXPECT_EQ(Page(1)->transform().ChildCount(), 16);
    // Page 0 holds stages 1 to 20, so the first child of page 1 is stage 21, its name padded to
    // five digits.
    EXPECT_EQ(Page(1)->transform().GetChild(0)->gameObject()->Name(), "00021");
    EXPECT_EQ(manager->UnionMoveDistance(), 700.0f);
}

TEST_F(PagedSelect, ThePageOfTheLastPlayedStageComesFirst) {
    struct Case {
        int lastStage, page;
        bool back, next;
    };
    // Stages 20 and 21 lie on either side of the page break: (20 - 1) / 20 gives page 0 and (21 -
    // 1) / 20 gives page 1.
    for (const Case c : {Case{1, 0, false, true}, Case{20, 0, false, true}, Case{21, 1, true, false}, Case{23, 1, true, false},
                         Case{36, 1, true, false}}) {
        SCOPED_TRACE(c.lastStage);
        // Each case needs a fresh runtime. The framework's own SetUp precedes the first TearDown
        // here, and its TearDown follows the last SetUp, so the calls stay paired.
        TearDown();
        SetUp();
        Open(c.lastStage);
        EXPECT_EQ(manager->UnionNo(), c.page);
        EXPECT_EQ(BackShown(), c.back);
        EXPECT_EQ(NextShown(), c.next);
        EXPECT_EQ(PageX(c.page), 0.0f);
        // With two pages, 1 - page is the other one; it waits at -700 whether it comes before or
        // after the shown page.
        EXPECT_EQ(PageX(1 - c.page), -700.0f);
    }
}

TEST_F(PagedSelect, NextAndBackSlideOnePageOutAndTheOtherIn) {
    Open(1);
    manager->NextStageUnion();
    EXPECT_EQ(manager->UnionNo(), 1);
    EXPECT_TRUE(BackShown());
    EXPECT_FALSE(NextShown());
    EXPECT_EQ(PageX(1), 700.0f);  // placed on the incoming side
    Frames(10);                   // halfway: both on the way
    EXPECT_GT(PageX(1), 0.0f);
    EXPECT_LT(PageX(1), 700.0f);
    EXPECT_LT(PageX(0), 0.0f);
    EXPECT_GT(PageX(0), -700.0f);
    // 25 frames in all, about 0.42 s, so the slide has ended.
    Frames(15);  // past 0.3 s
    EXPECT_NEAR(PageX(1), 0.0f, 0.01f);
    EXPECT_NEAR(PageX(0), -700.0f, 0.01f);

    // At the last page a further step (a second press in the same frame) goes nowhere.
    manager->NextStageUnion();
    EXPECT_EQ(manager->UnionNo(), 1);

    manager->BackStageUnion();
    Frames(25);
    EXPECT_EQ(manager->UnionNo(), 0);
    EXPECT_NEAR(PageX(0), 0.0f, 0.01f);
    // Going back mirrors the slide: page 1 leaves to the right, although page 0 had left to the
    // left.
    EXPECT_NEAR(PageX(1), 700.0f, 0.01f);
    EXPECT_FALSE(BackShown());
    EXPECT_TRUE(NextShown());
    // The first page is a stop too, so the number does not fall to -1.
    manager->BackStageUnion();
    EXPECT_EQ(manager->UnionNo(), 0);
}

TEST_F(PagedSelect, TheNextButtonSlidesThePagesByTouch) {
    Open(1);
    // Goes through the touch path, so it also covers the link from the button to the slide.
    Tap(*manager->NextUnionButton->GetComponent<engine::UISprite>());
    Frames(25);
    EXPECT_EQ(manager->UnionNo(), 1);
    EXPECT_NEAR(PageX(1), 0.0f, 0.01f);
}

TEST_F(PagedSelect, LockedButtonsShowTheLockWithoutTheirNumber) {
    // A best of 5 gives all three looks: 5 is cleared, 6 is open and 7 is locked.
    SetBest(5);
    Open(1);
    StageSelectButtonAssistant* open = Button(6);
    StageSelectButtonAssistant* locked = Button(7);
    ASSERT_NE(open, nullptr);
    ASSERT_NE(locked, nullptr);
    // The number picture is the first child of the button, so the order of children matters here.
    auto number = [](StageSelectButtonAssistant* b) {
        return b->transform().GetChild(0)->gameObject()->GetComponent<engine::UISprite>();
    };
    EXPECT_EQ(open->gameObject()->GetComponent<engine::UISprite>()->SpriteName(), "main_select_stage_bg");
    EXPECT_EQ(number(open)->SpriteName(), "main_select_stage_6");
    EXPECT_TRUE(number(open)->Enabled());
    EXPECT_TRUE(open->gameObject()->GetComponent<engine::UIButton>()->IsEnabled());
    // Stages up to the best cleared one look cleared, and stay open.
    StageSelectButtonAssistant* cleared = Button(5);
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(cleared->gameObject()->GetComponent<engine::UISprite>()->SpriteName(), "main_select_stage_clear");
    EXPECT_EQ(cleared->gameObject()->GetComponent<engine::UIButton>()->NormalSprite(), "main_select_stage_clear");
    EXPECT_TRUE(number(cleared)->Enabled());
    EXPECT_TRUE(cleared->gameObject()->GetComponent<engine::UIButton>()->IsEnabled());

    EXPECT_EQ(locked->gameObject()->GetComponent<engine::UISprite>()->SpriteName(), "main_select_stage_lock");
    // The button keeps a sprite name of its own, which has to agree with the sprite shown.
    EXPECT_EQ(locked->gameObject()->GetComponent<engine::UIButton>()->NormalSprite(), "main_select_stage_lock");
    EXPECT_FALSE(number(locked)->Enabled());
    EXPECT_FALSE(locked->Enabled());
    EXPECT_FALSE(locked->gameObject()->GetComponent<engine::UIButton>()->IsEnabled());
    // White as a tint leaves the lock picture's colours unchanged while the button is disabled.
    EXPECT_EQ(locked->gameObject()->GetComponent<engine::UIButton>()->DisabledColor(), engine::Color::White());
    EXPECT_EQ(locked->gameObject()->Name(), "00007");
}

TEST_F(PagedSelect, PressingAStageStoresItAndALockedOneIsIgnored) {
    SetBest(5);
    Open(1);
    // The locked stage is tapped first, while the stored number is still 1, so a press that got
    // through would show as 7.
    Tap(*Button(7)->gameObject()->GetComponent<engine::UISprite>());
    EXPECT_FALSE(Find<SceneManager>()->IsFading());
    EXPECT_EQ(Find<CacheManager>()->StageNo, 1);

    Tap(*Button(6)->gameObject()->GetComponent<engine::UISprite>());
    EXPECT_EQ(Find<CacheManager>()->StageNo, 6);
    EXPECT_TRUE(Find<CacheManager>()->NeetToShowHelp);
    EXPECT_TRUE(Find<SceneManager>()->IsFading());
}

TEST_F(PagedSelect, TallScreensShrinkThePagesAndWideOnesSlideFurther) {
    SetScreen(1080, 2340);
    Open(1);
    EXPECT_EQ(Page(0)->transform().LocalScale().x, 0.8f);
    EXPECT_EQ(manager->UnionMoveDistance(), 700.0f);
    EXPECT_TRUE(StageSelectUICreator::IsIPX());

    TearDown();
    SetUp();
    // The shape has to be set after SetUp and before Open, because the pages are scaled and spaced
    // while the scene opens.
    SetScreen(1536, 2048);  // 3:4: the rate is (2/3) / 0.75
    Open(1);
    EXPECT_EQ(Page(0)->transform().LocalScale().x, 1.0f);
    // 1536 / 2048 is 0.75, the rate is about 0.889, and 700 / 0.889 gives 787.5.
    EXPECT_NEAR(manager->UnionMoveDistance(), 787.5f, 0.01f);
    EXPECT_FALSE(StageSelectUICreator::IsIPX());
}

// A stage is locked when it is above best + 1, except stage 1. With a best of -7 that limit is -6,
// so only the exception keeps stage 1 open, while a best of -1 still locks stage 2.
TEST(StageLockRule, AStageOpensOneAfterTheBestAndStageOneIsAlwaysOpen) {
    struct Case {
        int best, stageNo;
        bool locked;
    } cases[] = {{0, 1, false}, {0, 2, true},  {5, 6, false}, {5, 7, true}, {36, 36, false},
                 // A stored best below 0 still leaves stage 1 open.
                 {-1, 1, false}, {-7, 1, false}, {-1, 2, true}};
    for (const Case& c : cases) EXPECT_EQ(StageLock::IsLocked(c.stageNo, c.best), c.locked) << c.best << " " << c.stageNo;
}

} // namespace
