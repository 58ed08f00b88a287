// The real game headless: the clear of the last playable stage offers the ending, which opens
// the scene "Result" with the clear reported to the leaderboard.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "src/core/StageContent.h"
#include "src/core/ValueData.h"
#include "tests/game/GameRun.h"
#include "tests/game/GameTestSupport.h"

namespace {

class Ending : public gametest::GameTest {};

TEST_F(Ending, TheLastStagesClearLeadsToTheResultScene) {
    int last = 1;
    while (!StageContent::IsLastPlayable(last)) ++last;
    runtime.reset();
    const std::string args = "--stage " + std::to_string(last) + " --autoplay --seed 1 --seconds 60";
    const test::GameRun first = test::Play(args, "ending-clear");
    ASSERT_EQ(first.status, 0) << first.stderrText;
    const auto results = first.Of("result");
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(results[0]["cleared"], true) << "the built-in player missed stage " << last;
    const int shown = results[0]["frame"];

    // The ending button stands where the skip button would: 360 UI units below the centre.
    const int y = 480 - static_cast<int>(360 * 540.0 / 640.0);
    const std::string at = ", \"x\": 270, \"y\": " + std::to_string(y) + "}\n";
    const std::string tap = "{\"frame\": " + std::to_string(shown + 30) + ", \"finger\": 0, \"phase\": \"down\"" + at +
                            "{\"frame\": " + std::to_string(shown + 32) + ", \"finger\": 0, \"phase\": \"up\"" + at;
    const test::GameRun run = test::Play(args + " --frames " + std::to_string(shown + 90), "ending-result", "", tap);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto loads = run.Of("scene_loaded");
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back()["name"], "Result");
    const auto screens = run.Of("result_screen");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]["score"], last);
    // The game's own result step recorded the clear already, so it is no new best here.
    EXPECT_EQ(screens[0]["newBest"], false);
    bool reported = false;
    for (const auto& e : run.Of("native_call")) reported |= e["method"] == "reportScore" && e["args"][1] == last;
    EXPECT_TRUE(reported);
    EXPECT_TRUE(run.Of("error").empty());
}

} // namespace
