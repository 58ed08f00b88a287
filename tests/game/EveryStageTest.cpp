// Every stage that has a scene must be clearable: the built-in player, which plays only through
// the finger's touch path, clears each one with two different seeds. New stage scenes are picked
// up here by themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "src/core/ValueData.h"
#include "tests/game/GameRun.h"

namespace {

bool StageSceneExists(int stage) {
    return std::filesystem::exists(std::string(WIGDROP_CONTENT_DIR) + "/scenes/" + ValueData::GetStageName(stage) + ".json");
}

class EveryStage : public testing::TestWithParam<int> {};

TEST_P(EveryStage, TheBuiltInPlayerClearsIt) {
    const int stage = GetParam();
    if (!StageSceneExists(stage)) GTEST_SKIP() << ValueData::GetStageName(stage) << " is not built yet";
    for (int seed : {1, 2}) {
        const std::string tag = "stage" + std::to_string(stage) + "-" + std::to_string(seed);
        const test::GameRun run = test::Play("--stage " + std::to_string(stage) + " --autoplay --seconds 60 --seed " +
                                                 std::to_string(seed),
                                             tag);
        ASSERT_EQ(run.status, 0) << tag << "\n" << run.stderrText;
        const auto errors = run.Of("error");
        EXPECT_TRUE(errors.empty()) << tag << ": " << errors.front().dump();
        const auto ends = run.Of("game_end");
        ASSERT_EQ(ends.size(), 1u) << tag;
        EXPECT_TRUE(ends.front()["cleared"].get<bool>()) << tag << " was missed";
        EXPECT_EQ(run.Of("result").size(), 1u) << tag;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryStage, testing::Range(1, ValueData::STAGE_NUM + 1),
                         [](const testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

} // namespace
