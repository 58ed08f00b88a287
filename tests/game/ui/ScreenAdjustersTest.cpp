// The adjusters and scalers that fit layouts, cameras and backgrounds to the screen's shape,
// checked on the values that land on the objects.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "src/core/DebugLog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIGrid.h"
#include "src/ui/AdRegionViewer.h"
#include "src/ui/AnchorAdjuster.h"
#include "src/ui/BackGroundScaling.h"
#include "src/ui/BarAdjuster.h"
#include "src/ui/GridAdjuster.h"
#include "src/ui/PlatfromSwitcher.h"
#include "src/ui/BackSprite.h"
#include "src/ui/CameraSizeAdjuster.h"
#include "src/ui/MultiResolutionBackground.h"
#include "src/ui/MultiResolutionCamera.h"
#include "src/ui/PositionAdjuster.h"
#include "src/ui/ResultUIAdjuster.h"
#include "src/ui/ScaleAdjuster.h"
#include "src/ui/StageSelectUIAdjuster.h"
#include "src/ui/TitleUIAdjuster.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::Vector3;

// Sets a screen size, lets an adjuster or scaler work and compares the resulting positions, scales
// and camera sizes with worked-out numbers. Some components are told to lay out through AdjustUI
// after their fields are filled in, others do so when added or in the next frame, so the order of
// setting up matters. Screen size and the log sink are static state shared with other tests: the
// fixture collects the log into a member, and TearDown removes the sink, which holds this
// fixture's pointer, and restores 540x960.
class ScreenAdjusters : public gametest::GameTest {
protected:
    void SetUp() override {
        gametest::GameTest::SetUp();
        DebugLog::SetSink([this](DebugLog::Kind, const std::string& m) { logged.push_back(m); });
    }
    void TearDown() override {
        DebugLog::SetSink(nullptr);
        engine::Screen::SetSize(540, 960);
        gametest::GameTest::TearDown();
    }
    // Makes a new object on each call, even for a name already in use, so loops get fresh ones.
    engine::GameObject* Object(const std::string& name) { return runtime->CreateObject(name); }
    std::vector<std::string> logged;
};

TEST_F(ScreenAdjusters, EachScreenClassGetsItsOwnPositionAndScale) {
    // y is both the expected height and the expected scale, as the three classes are given 1, 2
    // and 3 for the two adjusters alike.
    struct Case {
        int w, h;
        float y;
    } cases[] = {
        {1000, 2000, 1},  // r = 0.5 exactly: tall
        {1080, 2340, 1},
        {700, 1000, 2},   // r = 0.7 exactly: standard
        {1080, 1920, 2},
        {1536, 2048, 3},  // wide
        {768, 1024, 3},
    };
    // The class follows width / height: 1080/2340 = 0.46 is tall, 1080/1920 = 0.5625 standard,
    // 1536/2048 = 0.75 wide; the limits 0.5 and 0.7 belong to the narrower class.
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        engine::GameObject* o = Object("o");
        auto* pos = o->AddComponent<PositionAdjuster>();
        pos->IP_XR_Pos = {0, 1, 0};
        pos->IP_SE_Pos = {0, 2, 0};
        pos->IPad_Pos = {0, 3, 0};
        pos->AdjustUI();
        auto* scale = o->AddComponent<ScaleAdjuster>();
        scale->IP_XR_Scale = {1, 1, 1};
        scale->IP_SE_Scale = {2, 2, 2};
        scale->IPad_Scale = {3, 3, 3};
        scale->AdjustUI();
        EXPECT_EQ(o->transform().LocalPosition().y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(o->transform().LocalScale().x, c.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(pos->CurrentAspectRate(), static_cast<float>(c.w) / c.h);
    }
}

TEST_F(ScreenAdjusters, AnchorsAndGridsTakeTheirClasssOffsetColumnsAndCells) {
    // k numbers the class and scales its values: for k = 2 the offset is (2, 20) and the cells are
    // 200 by 220.
    for (const auto& [w, h, k] : std::vector<std::tuple<int, int, int>>{{1080, 2340, 1}, {1080, 1920, 2}, {768, 1024, 3}}) {
        engine::Screen::SetSize(w, h);
        engine::GameObject* o = Object("o");
        auto* anchor = o->AddComponent<engine::UIAnchor>();
        auto* grid = o->AddComponent<engine::UIGrid>();
        // Switched off first, so that the check below can tell the adjuster switched it on.
        grid->SetEnabled(false);
        auto* a = o->AddComponent<AnchorAdjuster>();
        a->IP_XR_PixelOffset = {1, 10};
        a->IP_SE_PixelOffset = {2, 20};
        a->IPad_PixelOffset = {3, 30};
        a->AdjustUI();
        auto* g = o->AddComponent<GridAdjuster>();
        g->IP_XR_Collums = 1;
        g->IP_XR_ItemSize = {100, 110};
        g->IP_SE_Collums = 2;
        g->IP_SE_ItemSize = {200, 220};
        g->IPad_Collums = 3;
        g->IPad_ItemSize = {300, 330};
        g->AdjustUI();
        EXPECT_EQ(anchor->PixelOffset(), (engine::Vector2{float(k), 10.0f * k})) << w << "x" << h;
        EXPECT_EQ(grid->MaxPerLine(), k);
        EXPECT_EQ(grid->CellWidth(), 100.0f * k);
        EXPECT_EQ(grid->CellHeight(), 110.0f * k);
        EXPECT_TRUE(grid->Enabled()) << "the adjusted grid is switched on";
    }
}

TEST_F(ScreenAdjusters, SideBarsKeepTheirWidthUnderAScaledParentAndSitAgainstTheSides) {
    engine::GameObject* owner = Object("Bars");
    owner->transform().SetLocalScale({2, 2, 1});
    engine::GameObject* left = Object("Left");
    engine::GameObject* right = Object("Right");
    left->transform().SetParent(&owner->transform(), false);
    right->transform().SetParent(&owner->transform(), false);
    left->transform().SetLocalScale({3, 1, 1});
    right->transform().SetLocalScale({3, 4, 1});
    left->AddComponent<engine::SpriteRenderer>()->SetSprite("Block");
    auto* bars = owner->AddComponent<BarAdjuster>();
    bars->_leftBar = left;
    bars->_rightBar = right;
    // Back to scale 1 before measuring: w is then the bar's world width under the parent's scale
    // of 2. The right bar keeps 3, which shows that the width is replaced by 1 / 2 = 0.5, not
    // divided to 1.5.
    left->transform().SetLocalScale({1, 1, 1});
    const float w = left->GetComponent<engine::SpriteRenderer>()->GetBounds().size.x;
    ASSERT_GT(w, 0.0f);
    bars->Adjust();
    EXPECT_FLOAT_EQ(left->transform().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(right->transform().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(right->transform().LocalScale().y, 4.0f) << "only the width changes";
    // The halved scale makes the bar w * 0.5 wide, and its centre sits half of that inside 1.51:
    // with w = 0.4, at 1.41.
    const float a = w * -0.5f / 2.0f + 1.51f;
    EXPECT_NEAR(left->transform().LocalPosition().x, -a, 1e-5f);
    EXPECT_NEAR(right->transform().LocalPosition().x, a, 1e-5f);
}

TEST_F(ScreenAdjusters, TheAndroidContentShowsAndTheEditorsAdViewerGoes) {
    engine::GameObject* ios = Object("ios");
    engine::GameObject* android = Object("android");
    android->SetActive(false);
    engine::GameObject* switcherObject = Object("switcher");
    switcherObject->SetActive(false);
    auto* switcher = switcherObject->AddComponent<PlatfromSwitcher>();
    switcher->ios = ios;
    switcher->android = android;
    switcherObject->SetActive(true);  // wakes now, with its objects set
    EXPECT_FALSE(ios->ActiveSelf());
    EXPECT_TRUE(android->ActiveSelf());

    engine::GameObject* viewer = Object("AdRegion");
    viewer->AddComponent<AdRegionViewer>();
    Frames(1);
    EXPECT_EQ(runtime->FindObjectOfType<AdRegionViewer>(), nullptr);
}

TEST_F(ScreenAdjusters, TheCameraShowsTheWidthOfTheBasisScreen) {
    // The size is 6 * (640/1136) / (w/h): for 1080x2340, 6 * 0.5634 / 0.4615 = 7.324; for
    // 1536x2048, 6 * 0.5634 / 0.75 = 4.507.
    for (const auto& [w, h, size] : std::vector<std::tuple<int, int, float>>{
             {640, 1136, 6.0f}, {1080, 2340, 7.3239f}, {1536, 2048, 4.5070f}}) {
        engine::Screen::SetSize(w, h);
        engine::GameObject* o = Object("cam");
        auto* camera = o->AddComponent<engine::Camera>();
        o->AddComponent<CameraSizeAdjuster>();  // adjusts when made, with the defaults
        EXPECT_NEAR(camera->OrthographicSize(), size, 1e-3f) << w << "x" << h;
    }
}

TEST_F(ScreenAdjusters, TheBackSpriteFillsVeryTallAndWideScreens) {
    // 1.02 is the size on a standard screen; the tall one gets 1.02 * 1.2181 = 1.2425, with the
    // growth expected of MultiResolutionBackground for the same shape. Multiplying the authored 5
    // would give 5.1 on the standard screen.
    for (const auto& [w, h, s] : std::vector<std::tuple<int, int, float>>{
             {1080, 2340, 1.2425f}, {1080, 1920, 1.02f}, {1536, 2048, 1.3078f}}) {
        engine::Screen::SetSize(w, h);
        engine::GameObject* o = Object("back");
        o->transform().SetLocalScale({5, 5, 5});  // replaced, not multiplied
        o->AddComponent<BackSprite>()->AdjustUI();
        EXPECT_NEAR(o->transform().LocalScale().x, s, 1e-3f) << w << "x" << h;
        EXPECT_NEAR(o->transform().LocalScale().z, s, 1e-3f);
    }
}

TEST_F(ScreenAdjusters, TheTitlesBottomButtonsGoLowerOnlyOnScreensNarrowerThanTwoThirds) {
    engine::GameObject* buttons = Object("Bottom");
    // Below 2/3 the height drops from 51 by 450 per unit of ratio: 51 - 450 * (0.66667 - 0.5625) =
    // 4.125 for 1080x1920, and -41.31 for 1080x2340. 640x960 is exactly 2/3 and 1536x2048 is
    // wider, so both keep 51.
    for (const auto& [w, h, y] : std::vector<std::tuple<int, int, float>>{
             {640, 960, 51.0f}, {1080, 1920, 4.125f}, {1080, 2340, -41.31f}, {1536, 2048, 51.0f}}) {
        engine::Screen::SetSize(w, h);
        // 500 is there to be replaced; x = 7 must survive, as just the height is adjusted.
        buttons->transform().SetLocalPosition({7, 500, 0});
        auto* title = Object("Title")->AddComponent<TitleUIAdjuster>();
        title->_bottomButtons = buttons;
        title->AdjustUI();
        title->AdjustUI();  // from the basis each time: never moves further
        EXPECT_NEAR(buttons->transform().LocalPosition().y, y, 0.01f) << w << "x" << h;
        EXPECT_EQ(buttons->transform().LocalPosition().x, 7.0f);
    }
}

TEST_F(ScreenAdjusters, WithoutTheirObjectsTheScreenAdjustersSaySoAndChangeNothing) {
    Object("t")->AddComponent<TitleUIAdjuster>();
    Object("s")->AddComponent<StageSelectUIAdjuster>();
    auto* result = Object("r")->AddComponent<ResultUIAdjuster>();
    // The components complain as they are added, without a frame, so the messages stand in order
    // of creation.
    EXPECT_EQ(logged, (std::vector<std::string>{"TitleUIAdjusterにUIが設定されていない！",
                                                "StageSelectUIAdjusterにUIが設定されていない！",
                                                "ResultUIAdjusterにUIが設定されていない！"}));
    // One missing button is enough; the others stay where they were.
    engine::GameObject* back = Object("back");
    back->transform().SetLocalPosition({0, 123, 0});
    result->_resultBack = back;
    // Leaves out _toStageSelectButton alone; the missing reference is found before anything moves,
    // hence back stays at 123.
    result->_retryButton = result->_nextLevelButton = result->_tweetButton = result->_toTitleButton = Object("b");
    result->AdjustUI();
    EXPECT_EQ(logged.size(), 4u);
    EXPECT_EQ(back->transform().LocalPosition().y, 123.0f);
}

TEST_F(ScreenAdjusters, ATabletIsSetInTheSceneOrNamedByTheDeviceModel) {
    struct Case {
        const char* model;
        bool set, ipad;
    } cases[] = {{"iPad13,1", false, true}, {"ipad", false, false}, {"Desktop", false, false}, {"Desktop", true, true}};
    // The model is matched by case: iPad13,1 counts and ipad does not, while the flag set in the
    // scene makes even a Desktop a tablet.
    for (const Case& c : cases) {
        engine::Screen::OverrideDevice(c.model, "");
        auto* a = Object("a")->AddComponent<BackSprite>();
        a->_needToSetIpad = c.set;
        a->AdjustUI();
        EXPECT_EQ(a->IsIpad(), c.ipad) << c.model << " " << c.set;
    }
    engine::Screen::OverrideDevice("", "");
}

TEST_F(ScreenAdjusters, TheStageSelectPanelScalesWithTheScreensWidth) {
    engine::GameObject* panel = Object("Panel");
    // The scale is (640/1136) / (w/h): 0.56338 / 0.46154 = 1.2207 and 0.56338 / 0.75 = 0.7512. The
    // same panel goes through both rounds, so the second value also shows that the scale is set
    // afresh rather than multiplied.
    for (const auto& [w, h, s] : std::vector<std::tuple<int, int, float>>{{1080, 2340, 1.2207f}, {1536, 2048, 0.7512f}}) {
        engine::Screen::SetSize(w, h);
        auto* adjuster = Object("Adjuster")->AddComponent<StageSelectUIAdjuster>();
        adjuster->_stageSelectPanel = panel;
        adjuster->AdjustUI();
        EXPECT_NEAR(panel->transform().LocalScale().y, s, 1e-3f) << w << "x" << h;
    }
}

struct ResultLayout {
    engine::GameObject *back, *retry, *next, *tweet, *title, *select;
};

TEST_F(ScreenAdjusters, TheResultPanelSpreadsAndShrinksItsButtonsOnWiderPhones) {
    // The same six objects serve the three runs, so a layout built on the current positions
    // instead of the basis ones would drift from run to run.
    ResultLayout l{Object("Back"), Object("Retry"), Object("Next"), Object("Tweet"), Object("Title"), Object("Select")};
    auto run = [&](int w, int h, bool ipad) {
        engine::Screen::SetSize(w, h);
        auto* a = Object("Adjuster")->AddComponent<ResultUIAdjuster>();
        a->_needToSetIpad = ipad;
        a->_resultBack = l.back;
        a->_retryButton = l.retry;
        a->_nextLevelButton = l.next;
        a->_tweetButton = l.tweet;
        a->_toTitleButton = l.title;
        a->_toStageSelectButton = l.select;
        a->AdjustUI();
        a->AdjustUI();  // twice: the same layout
    };
    auto expect = [](engine::GameObject* o, float x, float y, float s) {
        EXPECT_NEAR(o->transform().LocalPosition().x, x, 1e-3f) << o->Name();
        EXPECT_NEAR(o->transform().LocalPosition().y, y, 1e-3f) << o->Name();
        EXPECT_NEAR(o->transform().LocalScale().x, s, 1e-4f) << o->Name();
    };
    // u = (640/1136) / (640/960) = 0.84507: the back rises to 50 + 40 / u = 97.333 and the buttons
    // shrink to u * u = 0.71414.
    run(640, 960, false);
    EXPECT_NEAR(l.back->transform().LocalPosition().y, 97.333f, 1e-3f);
    expect(l.retry, 0, 25.082f, 0.71414f);
    expect(l.next, 0, 25.082f, 0.71414f);
    expect(l.tweet, 230, -3.4333f, 0.71414f);
    expect(l.title, -230, -3.4333f, 0.71414f);
    expect(l.select, -230, 75.1225f, 0.71414f);

    run(1080, 1920, false);  // u just over 1: the basis layout
    EXPECT_NEAR(l.back->transform().LocalPosition().y, 50.0f, 1e-4f);
    expect(l.retry, 0, 11, 1);
    expect(l.tweet, 230, -20, 1);
    expect(l.select, -230, 90, 1);

    // A tablet keeps the buttons' size and spreads them sideways and down instead.
    run(1536, 2048, true);
    const float u = (640.0f / 1136.0f) / 0.75f;
    // With u = 0.75117 the back goes to 50 - 53.25 = -3.25, retry to 11 - 97.85 = -86.85, and the
    // tweet button to about (249.97, -113.19).
    EXPECT_NEAR(l.back->transform().LocalPosition().y, 50.0f - 40.0f / u, 1e-3f);
    expect(l.retry, 0, 11 - 70 * 1.05f / u, 1);
    expect(l.tweet, 230 + 15 / u, -20 - 70 / u, 1);
    expect(l.select, -230 - 15 / u, 90 - 70 / u, 1);
}

TEST_F(ScreenAdjusters, BackgroundsAndCamerasGrowOnlyOnScreensClearlyTallerThanNineBySixteen) {
    struct Case {
        int w, h;
        float grow;
    } cases[] = {{1080, 1920, 1.0f}, {1080, 2100, 1.0f}, {1080, 2160, 1.1244f}, {1080, 2340, 1.2181f}};
    // Growth is about 0.5622 / (w/h): 0.5622 / 0.5 = 1.1244 for 1080x2160. At 1080x2100 the same
    // sum would give 1.093, but 1 is expected, so the step lies between these two heights.
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        engine::GameObject* back = Object("Back");
        back->transform().SetLocalScale({2, 2, 1});
        back->AddComponent<MultiResolutionBackground>();
        engine::GameObject* camObject = Object("Camera");
        auto* camera = camObject->AddComponent<engine::Camera>();
        // Set before MultiResolutionCamera is added, which takes this size as its base.
        camera->SetOrthographicSize(5.0f);
        auto* multi = camObject->AddComponent<MultiResolutionCamera>();
        Frames(1);
        EXPECT_NEAR(back->transform().LocalScale().x, 2 * c.grow, 1e-3f) << c.w << "x" << c.h;
        // The authored scale (2, 2, 1) is multiplied, so z grows from 1 and the proportions stay.
        EXPECT_NEAR(back->transform().LocalScale().z, c.grow, 1e-3f);
        EXPECT_NEAR(camera->OrthographicSize(), 5 * c.grow, 1e-3f) << c.w << "x" << c.h;
        if (c.h == 2340) {
            EXPECT_NEAR(camera->OrthographicSize(), 6.0907f, 1e-3f);
            // The base stays the authored 5, not the grown 6.0907, so a later layout does not
            // compound.
            EXPECT_EQ(multi->_baseSize, 5.0f);
        }
        runtime->Destroy(back);
        runtime->Destroy(camObject);
    }
}

TEST_F(ScreenAdjusters, BackgroundScalingGrowsWithTheDepartureFromTheBasisShape) {
    // For the tall screen the growth is 1 plus the difference of the ratios: 1 + 0.56338 - 0.46154
    // = 1.1018.
    for (const auto& [w, h, grow] : std::vector<std::tuple<int, int, float>>{
             {640, 1136, 1.0f}, {1080, 2340, 1.1018f}, {1536, 2048, 1.4417f}}) {
        engine::Screen::SetSize(w, h);
        engine::GameObject* o = Object("Back");
        o->transform().SetLocalScale({3, 3, 3});
        // Scales as it is added, so the authored 3 must be on the object by now.
        o->AddComponent<BackGroundScaling>();
        EXPECT_NEAR(o->transform().LocalScale().y, 3 * grow, 1e-3f) << w << "x" << h;
    }
}

// A desktop window changes size during a run: every adjuster and scaler lays out again from
// its authored values, so going back and forth lands where a fresh start at that size would.
TEST_F(ScreenAdjusters, AfterAResizeEveryAdjusterMatchesAFreshStartAtTheNewSize) {
    struct Scene {
        engine::GameObject *pos, *buttons, *back, *scaled, *cam;
    };
    // Builds the set of objects at the current screen size, so it has to be called after SetSize.
    // The frame at the end lets the multi-resolution components lay out.
    auto make = [&]() {
        Scene sc{Object("Pos"), Object("Buttons"), Object("Back"), Object("Scaled"), Object("Cam")};
        auto* p = sc.pos->AddComponent<PositionAdjuster>();
        p->IP_XR_Pos = {0, 1, 0};
        p->IP_SE_Pos = {0, 2, 0};
        p->IPad_Pos = {0, 3, 0};
        p->AdjustUI();
        auto* title = sc.buttons->AddComponent<TitleUIAdjuster>();
        title->_bottomButtons = sc.buttons;
        title->AdjustUI();
        sc.back->transform().SetLocalScale({2, 2, 1});
        sc.back->AddComponent<MultiResolutionBackground>();
        sc.scaled->transform().SetLocalScale({3, 3, 3});
        sc.scaled->AddComponent<BackGroundScaling>();
        sc.cam->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
        sc.cam->AddComponent<MultiResolutionCamera>();
        Frames(1);
        return sc;
    };
    // The order fixes the value number in a failure: 0 position, 1 title buttons, 2 background, 3
    // scaled background, 4 camera.
    auto values = [](const Scene& sc) {
        return std::vector<float>{sc.pos->transform().LocalPosition().y, sc.buttons->transform().LocalPosition().y,
                                  sc.back->transform().LocalScale().x, sc.scaled->transform().LocalScale().x,
                                  sc.cam->GetComponent<engine::Camera>()->OrthographicSize()};
    };
    engine::Screen::SetSize(1080, 1920);
    const Scene running = make();
    // The tall size comes twice and the last one is the start size: the background's 2 * 1.2181 =
    // 2.436 must come back the second time, where growing from the current scale would pile up.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1080, 2340}, {768, 1024}, {1080, 2340}, {1080, 1920}}) {
        engine::Screen::SetSize(w, h);
        Frames(1);
        const std::vector<float> resized = values(running);
        const Scene fresh = make();
        const std::vector<float> expected = values(fresh);
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(resized[i], expected[i], 1e-4f) << w << "x" << h << " value " << i;
        // Leaves the running set as the one that lives through the following sizes.
        for (engine::GameObject* o : {fresh.pos, fresh.buttons, fresh.back, fresh.scaled, fresh.cam}) runtime->Destroy(o);
    }
}

} // namespace
