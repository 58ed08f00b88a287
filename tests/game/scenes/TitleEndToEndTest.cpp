// The real game binary on the title, headless, with scripted touches: the help picture goes on
// the first tap, the start button plays the click and heads for the stage select.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/GameRun.h"

namespace {

test::GameRun PlayTitle(const std::string& input, int frames, const std::string& tag) {
    return test::Play("--seed 7 --frames " + std::to_string(frames), "title-" + tag, "", input);
}

std::string Tap(int frame, int x, int y) {
    const std::string at = ", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}\n";
    return "{\"frame\": " + std::to_string(frame) + ", \"finger\": 0, \"phase\": \"down\"" + at + "{\"frame\": " +
           std::to_string(frame + 2) + ", \"finger\": 0, \"phase\": \"up\"" + at;
}

TEST(TitleEndToEnd, ATapClearsTheHelpAndThePlayButtonHeadsForTheStageSelect) {
    // 540 × 960: the play button sits 300 UI units below the centre (640 units across).
    const int playY = 480 - static_cast<int>(300 * 540.0 / 640.0);
    const test::GameRun run = PlayTitle(Tap(30, 270, 480) + Tap(60, 270, playY), 120, "play");
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.Of("scene_loaded").empty());
    EXPECT_EQ(run.Of("scene_loaded").front()["name"], "Title");
    int clicks = 0;
    for (const auto& e : run.Of("sound")) clicks += e["name"] == "SE_Button" && e["frame"].get<int>() >= 60;
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(run.Of("error").empty());
    const auto loads = run.Of("scene_loaded");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1]["name"], "StageSelect");
    // The fade takes 0.2 s (12 frames) from the press.
    EXPECT_GE(loads[1]["frame"].get<int>(), 62 + 11);
    EXPECT_LE(loads[1]["frame"].get<int>(), 62 + 14);
}

TEST(TitleEndToEnd, OnLandscapeAndShortScreensThePlayButtonShowsAndAClickOnItReachesTheStageSelect) {
    // The game keeps to a 3 : 4 view centred in the frame; taps are frame pixels, as a mouse's.
    // 640 × 960 (2 : 3) is the shortest phone shape, where the footer comes closest.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1920, 1080}, {1200, 675}, {1280, 800}, {640, 960}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        const bool wide = w * 4 > h * 3 - 1;
        const double unit = (wide ? std::lround(h * 0.75) : w) / 640.0;  // view pixels per UI unit
        const int playY = h / 2 - static_cast<int>((wide ? 235 : 295) * unit);
        const test::GameRun run = test::Play("--seed 7 --frames 100 --screen " + size, "title-wide-" + size, "",
                                             Tap(30, w / 2, h / 2) + Tap(60, w / 2, playY));
        ASSERT_EQ(run.status, 0) << size;
        EXPECT_TRUE(run.Of("error").empty()) << size;
        const auto loads = run.Of("scene_loaded");
        ASSERT_EQ(loads.size(), 2u) << size;
        EXPECT_EQ(loads[1]["name"], "StageSelect") << size;
        // The footer buttons sit lower: a click low on the play button, above the help button,
        // still hits it.
        const test::GameRun low = test::Play("--seed 7 --frames 100 --screen " + size, "title-low-" + size, "",
                                             Tap(30, w / 2, h / 2) + Tap(60, w / 2 - static_cast<int>(70 * unit),
                                                                        playY - static_cast<int>(35 * unit)));
        ASSERT_EQ(low.Of("scene_loaded").size(), 2u) << size << ": the footer covers the play button";
    }
}

TEST(TitleEndToEnd, TheTitleRunsWithoutErrors) {
    const test::GameRun run = PlayTitle("", 60, "idle");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.Of("error").empty());
    bool music = false;
    for (const auto& e : run.Of("sound")) music |= e["name"] == "BGM_Title";
    EXPECT_TRUE(music);
}

} // namespace
