// End-to-end runs of the stage select: the wigdrop binary opens "StageSelect" headless, scripted
// touches press a locked stage and then stage 1, and the event stream shows the move to "Game".
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/game/GameRun.h"

namespace {

test::GameRun Play(const std::string& args, const std::string& input, const std::string& tag) {
    return test::Play("--scene StageSelect " + args, "select-" + tag, "", input);
}

// Screen pixels, y up: stage 1 and stage 2 are the first two cells of the top row at 540 × 960.
const char* PRESSES = R"({"frame": 20, "finger": 0, "phase": "down", "x": 205, "y": 780}
{"frame": 22, "finger": 0, "phase": "up", "x": 205, "y": 780}
{"frame": 40, "finger": 0, "phase": "down", "x": 80, "y": 780}
{"frame": 42, "finger": 0, "phase": "up", "x": 80, "y": 780}
)";

TEST(StageSelectEndToEnd, PressingStageOneMovesToTheGameAndTheLockedStageTakesNoPress) {
    const test::GameRun run = Play("--frames 90", PRESSES, "press");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.Of("error").empty());
    const auto loads = run.Of("scene_loaded");
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[0].value("name", ""), "StageSelect");
    EXPECT_EQ(loads[1].value("name", ""), "Game");
    EXPECT_EQ(loads[2].value("name", ""), "Stage1");
    // The fade takes about 0.2 s (12 frames) after the release at frame 42.
    EXPECT_GE(loads[1]["frame"].get<int>(), 50);
    EXPECT_LE(loads[1]["frame"].get<int>(), 60);
    // One click sound: the press on the locked stage 2 made none.
    int clicks = 0;
    for (const auto& s : run.Of("sound")) clicks += s.value("name", "") == "SE_Button";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(run.Of("game_start").size(), 0u);  // the help panel waits for a touch
}

TEST(StageSelectEndToEnd, OpensWithoutErrorsOnPhoneShapes) {
    for (const char* screen : {"540x960", "1080x2340", "1536x2048"}) {
        SCOPED_TRACE(screen);
        const test::GameRun run = Play(std::string("--frames 60 --screen ") + screen, "", std::string("open-") + screen);
        ASSERT_EQ(run.status, 0);
        EXPECT_TRUE(run.Of("error").empty());
        const auto sounds = run.Of("sound");
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front().value("name", ""), "BGM_Title");
    }
}

} // namespace
