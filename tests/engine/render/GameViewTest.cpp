// A frame whose shape is outside the portrait shapes the game is laid out for shows the game at
// the nearest allowed shape, centred on a backdrop; scripted and pointer input land in the view.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;
using namespace rendertest;

namespace {

TEST(GameView, KeepsToPortraitShapesBetweenTheTallestPhoneAndTheWidestTablet) {
    struct Case {
        int frameW, frameH, w, h;
    } cases[] = {
        {540, 960, 540, 960},     // inside: the frame itself
        {768, 1024, 768, 1024},   // 3 : 4 exactly
        {900, 2100, 900, 2100},   // 9 : 21 exactly
        {1920, 1080, 810, 1080},  // landscape monitor: as wide as 3 : 4 allows
        {1280, 800, 600, 800},
        {1200, 675, 506, 675},
        {600, 1600, 600, 1400},   // taller than any phone
        {1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        Window::FitView(c.frameW, c.frameH, w, h);
        EXPECT_EQ(w, c.w) << c.frameW << "x" << c.frameH;
        EXPECT_EQ(h, c.h) << c.frameW << "x" << c.frameH;
    }
}

TEST(GameView, ALandscapeFrameShowsTheGameCentredOnABackdropAndMapsInput) {
    RenderWorld world(1920, 1080);
    EXPECT_EQ(Screen::Width(), 810) << "the game sees its own view, not the frame";
    EXPECT_EQ(Screen::Height(), 1080);
    world.camera->SetBackgroundColor(Color{1, 0, 0, 1});
    world.Step();
    auto pic = world.Capture();
    ASSERT_EQ(pic->Width(), 1920) << "the picture is the whole frame";
    ASSERT_EQ(pic->Height(), 1080);
    // The view spans x 555..1365.
    EXPECT_TRUE(Near(pic->At(960, 540), RED));
    EXPECT_TRUE(Near(pic->At(560, 20), RED));
    EXPECT_TRUE(Near(pic->At(1360, 1060), RED));
    for (int x : {10, 540, 1380, 1910}) {
        EXPECT_FALSE(Near(pic->At(x, 540), RED)) << x;
        EXPECT_FALSE(Near(pic->At(x, 540), BLACK, 12)) << "a backdrop, not bare black, at " << x;
    }

    // A scripted tap at the frame's centre (y up) is the view's centre; one on the backdrop
    // lies outside the view, where no widget can take it.
    std::string error;
    auto script = ScriptedInput::Parse(
        "{\"frame\": 2, \"finger\": 0, \"phase\": \"down\", \"x\": 960, \"y\": 540}\n"
        "{\"frame\": 3, \"finger\": 1, \"phase\": \"down\", \"x\": 100, \"y\": 1000}\n",
        "tap", error);
    ASSERT_TRUE(script) << error;
    world.platform->SetScript(std::move(*script));
    world.Step(2);
    const Touch* centre = Input::FindTouch(0);
    const Touch* outside = Input::FindTouch(1);
    ASSERT_TRUE(centre && outside);
    EXPECT_NEAR(centre->position.x, 405.0f, 0.5f);
    EXPECT_NEAR(centre->position.y, 540.0f, 0.5f);
    EXPECT_LT(outside->position.x, 0.0f);
}

TEST(GameView, AResizedOffscreenFrameRefitsTheView) {
    RenderWorld world(540, 960);
    world.platform->GetWindow().Resize(1280, 800);
    EXPECT_EQ(Screen::Width(), 600);
    EXPECT_EQ(Screen::Height(), 800);
    world.platform->GetWindow().Resize(720, 1280);
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
    world.Step();
    auto pic = world.Capture();
    EXPECT_EQ(pic->Width(), 720);
}

} // namespace
