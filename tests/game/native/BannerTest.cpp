// Banner frames move up on screens at least twice as tall as wide, and only there.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UISprite.h"
#include "src/native/BotBanner.h"
#include "src/native/TopBanner.h"

namespace {
struct BannerCase {
    int width;
    int height;
    float topRise;
    float bottomRise;
};

class Banners : public ::testing::TestWithParam<BannerCase> {};
} // namespace

TEST_P(Banners, MoveUpOnlyOnVeryTallScreens) {
    const BannerCase c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    engine::Runtime runtime;
    runtime.CreateScene("Test");
    auto make = [&](const char* name) {
        engine::GameObject* o = runtime.CreateObject(name);
        o->transform().SetLocalPosition({0, 400, 0});
        o->AddComponent<engine::UISprite>();
        o->AddComponent<engine::UIAnchor>()->SetRunOnlyOnce(false);
        return o;
    };
    engine::GameObject* top = make("Top");
    top->AddComponent<TopBanner>();
    engine::GameObject* bottom = make("Bottom");
    bottom->AddComponent<BotBanner>();
    engine::GameObject* control = make("Control");  // where the layout alone puts a frame
    runtime.Step(1.0f / 60);
    const float anchored = control->transform().LocalPosition().y;
    const bool moved = c.topRise > 0;
    // With its anchor left on the layout would pin the frame back every frame.
    EXPECT_EQ(top->GetComponent<engine::UIAnchor>()->Enabled(), !moved);
    EXPECT_EQ(bottom->GetComponent<engine::UIAnchor>()->Enabled(), !moved);
    if (moved) {
        EXPECT_FLOAT_EQ(top->transform().LocalPosition().y, anchored + c.topRise);
        EXPECT_FLOAT_EQ(bottom->transform().LocalPosition().y, anchored + c.bottomRise);
    }
    runtime.Step(1.0f / 60);
    const float expected = moved ? anchored + c.topRise : anchored;
    EXPECT_FLOAT_EQ(top->transform().LocalPosition().y, expected) << "acts once";
    // A desktop window resized to 9 : 16 and back: placed again as a fresh start would.
    engine::Screen::SetSize(540, 960);
    runtime.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(top->transform().LocalPosition().y, control->transform().LocalPosition().y);
    EXPECT_FLOAT_EQ(bottom->transform().LocalPosition().y, control->transform().LocalPosition().y);
    engine::Screen::SetSize(c.width, c.height);
    runtime.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(top->transform().LocalPosition().y, expected) << "no rise on a rise";
    engine::Screen::SetSize(540, 960);
}

INSTANTIATE_TEST_SUITE_P(Ratios, Banners,
                         ::testing::Values(BannerCase{1080, 2160, 60, 50}, BannerCase{1080, 2159, 0, 0},
                                           BannerCase{1080, 2340, 60, 50}, BannerCase{540, 960, 0, 0}));
