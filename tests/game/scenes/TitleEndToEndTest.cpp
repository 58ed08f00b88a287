// The real game binary on the title, headless (and in a window), with scripted touches: the help picture goes on
// the first tap, the start button plays the click and heads for the stage select.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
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

// The play button of a w × h frame (y up): the game keeps to a 3 : 4 view centred in a wider
// frame, and taps are frame pixels, as a mouse's.
struct PlayButton {
    double unit;  // view pixels per UI unit
    int y;
};
PlayButton PlayButtonOn(int w, int h) {
    const bool wide = w * 4 > h * 3 - 1;
    const double unit = (wide ? std::lround(h * 0.75) : w) / 640.0;
    return {unit, h / 2 - static_cast<int>((wide ? 235 : 295) * unit)};
}

// Width and height from a PNG's header.
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& png) {
    std::ifstream in(png, std::ios::binary);
    unsigned char b[24] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    auto word = [&](int at) { return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3]; };
    return {word(16), word(20)};
}

TEST(TitleEndToEnd, OnLandscapeAndShortScreensThePlayButtonShowsAndAClickOnItReachesTheStageSelect) {
    // 640 × 960 (2 : 3) is the shortest phone shape, where the footer comes closest.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1920, 1080}, {1200, 675}, {1280, 800}, {640, 960}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        const auto [unit, playY] = PlayButtonOn(w, h);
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

// The same in a real desktop window, sized as the player left it: a monitor in fullscreen and two
// landscape windows. The picture of the game is a 3 : 4 view of the window's height.
struct WindowCase {
    int w, h;
    bool fullscreen;
};
class TitleInAWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(TitleInAWindow, ThePlayButtonShowsAndAClickOnItReachesTheStageSelect) {
    if (!test::HasXServer()) GTEST_SKIP() << "no xvfb-run";
    namespace fs = std::filesystem;
    const WindowCase c = GetParam();
    const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-title-window-" + size + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "config");
    std::ofstream(dir / "config" / "settings.json") << R"({"window": {"width": )" << c.w << R"(, "height": )" << c.h
                                                    << R"(, "fullscreen": )" << (c.fullscreen ? "true" : "false") << "}}";
    const PlayButton play = PlayButtonOn(c.w, c.h);
    const test::GameRun run = test::PlayInWindow(
        "--seed 7 --frames 90 --config " + (dir / "config").string() + " --screenshot " + (dir / "shot.png").string(),
        "title-window-" + size, 1920, 1080, Tap(30, c.w / 2, c.h / 2) + Tap(60, c.w / 2, play.y));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto loads = run.Of("scene_loaded");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1]["name"], "StageSelect");
    // The window had the asked shape: its game view is 3 : 4 at the window's full height.
    EXPECT_EQ(PngSize(dir / "shot.png"), (std::pair<uint32_t, uint32_t>(std::lround(c.h * 0.75), c.h)));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Landscape, TitleInAWindow,
                         ::testing::Values(WindowCase{1920, 1080, true}, WindowCase{1200, 675, false},
                                           WindowCase{1280, 800, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) +
                                    (info.param.fullscreen ? "Fullscreen" : "Window");
                         });

TEST(TitleEndToEnd, TheTitleRunsWithoutErrors) {
    const test::GameRun run = PlayTitle("", 60, "idle");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.Of("error").empty());
    bool music = false;
    for (const auto& e : run.Of("sound")) music |= e["name"] == "BGM_Title";
    EXPECT_TRUE(music);
}

} // namespace
