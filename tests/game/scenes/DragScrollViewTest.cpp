// The touch scroller under the stage select's background stack: drags, coasting, borders, the
// range, the scene fade, and how StageSelectScroll fits the stack to the screen.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "src/scenes/SceneManager.h"
#include "src/scenes/StageSelectScroll.h"
#include "src/ui/DragScrollView.h"
#include "tests/game/scenes/StageSelectTestSupport.h"

namespace {

using engine::Input;

// Starts the view at −500, halfway between its borders −1000 and 0, so a drag has the same room
// both ways. The x of 5 makes a sideways shift visible.
class Scroller : public selecttest::StageSelectTest {
protected:
    void SetUp() override {
        StageSelectTest::SetUp();
        runtime->CreateScene("Main");
        view = runtime->CreateObject("Stack")->AddComponent<DragScrollView>();
        view->SetTopBorder(-1000.0f);
        view->SetUnderBorder(0.0f);
        view->transform().SetLocalPosition({5.0f, -500.0f, 0.0f});
        // Ends at 860, which leaves a band at the top of the 960-high screen where a press must
        // not count.
        view->SetRangeRect({0.0f, 0.0f, 540.0f, 860.0f});
        Frames(1);
    }
    float Y() const { return view->transform().LocalPosition().y; }
    // Each helper sends one pointer event and steps once, so the distance between two Move calls
    // is the movement of one frame, on which the speed depends.
    void Down(float y) { Input::PointerDown(0, Window(270, y)); Step(); }
    void Move(float y) { Input::PointerMove(0, Window(270, y)); Step(); }
    void Up(float y) { Input::PointerUp(0, Window(270, y)); Step(); }

    DragScrollView* view = nullptr;
};

TEST_F(Scroller, ADragMovesWithTheFingerAndLessThanAPixelMovesNothing) {
    Down(400);
    EXPECT_TRUE(view->IsTouch());
    Move(400.6f);
    EXPECT_EQ(Y(), -500.0f);
    EXPECT_EQ(view->ScrollSpeed(), 0.0f);
    // The view moves 10, not 10.6: the earlier 0.6 was dropped, not saved up, and the distance is
    // counted from 400.6.
    Move(410.6f);
    EXPECT_FLOAT_EQ(Y(), -490.0f);
    EXPECT_FLOAT_EQ(view->ScrollSpeed(), 500.0f);  // (0 + 10 × 100) × 0.5
    Move(402.6f);
    EXPECT_FLOAT_EQ(Y(), -498.0f);
    EXPECT_FLOAT_EQ(view->ScrollSpeed(), -150.0f);  // (500 − 800) × 0.5
    EXPECT_EQ(view->transform().LocalPosition().x, 5.0f);
}

TEST_F(Scroller, AFlickCoastsUntilTheSpeedFallsBelowTheFloorAndStopsAtTheBorder) {
    Down(100);
    // Five moves of 40 give speeds of 2000, then 3000, then 3500, which is cut to 3000. The view
    // goes from −500 to −300.
    for (float y = 140; y <= 300; y += 40) Move(y);
    EXPECT_EQ(view->ScrollSpeed(), 3000.0f);  // bounded
    const float released = Y();
    Up(300);
    EXPECT_FALSE(view->IsTouch());
    Frames(1);
    // A coasting frame moves by the current speed first, 3000 / 60 = 50, and then multiplies it by
    // 0.95. The release itself adds no movement.
    EXPECT_NEAR(Y(), released + 3000.0f / 60.0f, 0.01f);
    EXPECT_FLOAT_EQ(view->ScrollSpeed(), 2850.0f);
    // 3000 × 0.95^k falls below 500 at k = 35; the under border (0) stops the object first.
    Frames(33);
    // After 34 coasting frames the speed is about 524. The 300 units to the border are used up by
    // the seventh frame, so the border holds the position while the speed goes on falling; the
    // next frame takes it to about 498, under the floor, and it becomes 0.
    EXPECT_GT(view->ScrollSpeed(), 0.0f);
    Frames(1);
    EXPECT_EQ(view->ScrollSpeed(), 0.0f);
    EXPECT_EQ(Y(), 0.0f);
}

TEST_F(Scroller, ADownwardFlickStopsAtTheTopBorderAndAPressStopsTheCoasting) {
    Down(800);
    for (float y = 760; y >= 600; y -= 40) Move(y);
    Up(600);
    // From −700 three coasting frames cover about 143 units, so the view is still clear of the top
    // border and the press below is what stops it.
    Frames(3);
    EXPECT_LT(view->ScrollSpeed(), 0.0f);
    Down(600);
    EXPECT_EQ(view->ScrollSpeed(), 0.0f);
    const float held = Y();
    // The finger stays down without moving, so nothing may drift.
    Frames(5);
    EXPECT_EQ(Y(), held);
    // Dragging far down is held at the top border.
    for (float y = 560; y >= 0; y -= 40) Move(y);
    Move(0);
    Up(0);
    Frames(60);
    EXPECT_EQ(Y(), -1000.0f);
}

TEST_F(Scroller, TouchesOutsideTheRangeOrDuringAFadeAreIgnored) {
    Down(900);  // in the band above the range
    EXPECT_FALSE(view->IsTouch());
    Move(880);
    Move(870);
    EXPECT_EQ(Y(), -500.0f);
    Up(870);

    // Loaded additively so that the scene with the view stays, while the fixture brings the
    // SceneManager that runs the fade.
    ASSERT_TRUE(runtime->LoadSceneNow("PagedStageSelectFixture", engine::LoadSceneMode::Additive));
    Frames(1);
    Find<SceneManager>()->MoveSceneFade("Title");
    // This press lies inside the range and would normally start a drag, so the fade alone is the
    // reason it is ignored.
    Down(400);
    Move(440);
    EXPECT_FALSE(view->IsTouch());
    EXPECT_EQ(Y(), -500.0f);
}

// Both corners count as inside, while half a pixel beyond the right or lower edge does not.
TEST_F(Scroller, TheRangeIncludesItsEdges) {
    EXPECT_TRUE(view->DetectTouchWithinRange({0, 0, 0}));
    EXPECT_TRUE(view->DetectTouchWithinRange({540, 860, 0}));
    EXPECT_FALSE(view->DetectTouchWithinRange({540.5f, 100, 0}));
    EXPECT_FALSE(view->DetectTouchWithinRange({100, -0.5f, 0}));
}

// StageSelectScroll measures everything when created, so it is set up on an inactive object.
class BackgroundStack : public selecttest::StageSelectTest {
protected:
    // Builds the stack under an inactive holder and returns its scroller, already measured.
    StageSelectScroll* Make() {
        runtime->CreateScene("Main");
        engine::GameObject* holder = runtime->CreateObject("Stack");
        holder->SetActive(false);
        auto* panel = runtime->CreateObject("Panel", &holder->transform())->AddComponent<engine::UIPanel>();
        panel->SetClipping(engine::UIClipping::Clip);
        panel->SetRect(0, 0, 640, 960);
        back = runtime->CreateObject("Back", &holder->transform())->AddComponent<engine::UISprite>();
        back->SetDimensions(640, 960);
        second = runtime->CreateObject("Back2", &holder->transform())->AddComponent<engine::UISprite>();
        // Places the second picture one full height, 960, below the first.
        second->transform().SetLocalPosition({0, -960, 0});
        auto* top = runtime->CreateObject("Top", &holder->transform())->AddComponent<engine::UISprite>();
        top->SetDimensions(640, 200);
        auto* scroll = holder->AddComponent<StageSelectScroll>();
        scroll->BackSpriteList = {back, second};
        scroll->TopBackSprite = top;
        scroll->ScrollViewPanel = panel;
        // Activation starts the measuring, so the pictures, their sizes and the panel must be
        // assigned before this line.
        holder->SetActive(true);
        this->panel = panel;
        return scroll;
    }
    engine::UIPanel* panel = nullptr;
    engine::UISprite* back = nullptr;
    engine::UISprite* second = nullptr;
};

// Here s is 540 / 640 and 810 is 960 × s. The clip height loses the 75 units, both pictures shift
// by s × e, about −63.3, and the top border comes to about −737.8.
TEST_F(BackgroundStack, FitsThePicturesToTheScreen) {
    // 540 × 960: s = 0.84375, e = (810 − 960) / 2 = −75.
    StageSelectScroll* scroll = Make();
    EXPECT_FLOAT_EQ(panel->ClipOffset().y, -75.0f);
    EXPECT_FLOAT_EQ(panel->ClipSize().y, 885.0f);
    EXPECT_FLOAT_EQ(back->transform().LocalPosition().y, 0.84375f * -75.0f);
    EXPECT_FLOAT_EQ(second->transform().LocalPosition().y, -960.0f + 0.84375f * -75.0f);
    EXPECT_FLOAT_EQ(scroll->UnderBorder(), 0.0f);
    EXPECT_FLOAT_EQ(scroll->TopBorder(), -(2.5f * -75.0f / 0.84375f + 960.0f));
    const engine::Rect range = scroll->RangeRect();
    EXPECT_EQ(range, engine::Rect(0, 0, 540, 860));
}

TEST_F(BackgroundStack, TabletsGetExtraRoomAndNoShift) {
    // The device has to be set before Make(), because the scroller takes its measures while it is
    // being created.
    engine::Screen::OverrideDevice("iPad8,1", "");
    StageSelectScroll* scroll = Make();
    EXPECT_FLOAT_EQ(panel->ClipOffset().y, 0.0f);
    EXPECT_FLOAT_EQ(panel->ClipSize().y, 960.0f);
    EXPECT_FLOAT_EQ(back->transform().LocalPosition().y, 0.0f);
    // With no shift the border would be −960; tablets get 150 more, so −1110.
    EXPECT_FLOAT_EQ(scroll->TopBorder(), -960.0f - 150.0f);
}

} // namespace
