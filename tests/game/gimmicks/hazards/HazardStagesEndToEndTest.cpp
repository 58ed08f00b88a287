// End-to-end runs of the hazard stages: the wigdrop binary plays each stage headless with the
// built-in player, for a few seeds, and its event stream must show a clear and the stage's gimmick
// at work.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/game/GameRun.h"

namespace {

std::vector<nlohmann::json> PlayStage(int stage, int seed, bool autoplay = true) {
    const std::string args = "--stage " + std::to_string(stage) + (autoplay ? " --autoplay" : "") +
                             " --seconds 60 --seed " + std::to_string(seed);
    const test::GameRun run = test::Play(args, "hazard-" + std::to_string(stage) + "-" + std::to_string(seed) +
                                                   (autoplay ? "" : "-idle"));
    EXPECT_EQ(run.status, 0) << args << "\n" << run.stderrText;
    return run.events;
}

struct StageCase {
    int stage;
    const char* sound;  // the gimmick's sound, heard before the clear ("" for none)
    int times;          // how often at least
};

class HazardStageTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(HazardStageTest, TheBuiltInPlayerClearsIt) {
    const StageCase c = GetParam();
    for (int seed : {1, 2, 3}) {
        const std::vector<nlohmann::json> events = PlayStage(c.stage, seed);
        int ends = 0, heard = 0;
        bool cleared = false;
        for (const auto& e : events) {
            const std::string kind = e.value("event", "");
            if (kind == "game_end") {
                ++ends;
                cleared = e.value("cleared", false);
            }
            if (kind == "sound" && ends == 0 && e.value("name", "") == c.sound) ++heard;
            EXPECT_NE(kind, "error") << e.dump();
        }
        EXPECT_EQ(ends, 1) << "stage " << c.stage << " seed " << seed;
        EXPECT_TRUE(cleared) << "stage " << c.stage << " seed " << seed;
        EXPECT_GE(heard, c.times) << c.sound << " in stage " << c.stage << " seed " << seed;
    }
}

TEST(HazardStages, NoneClearsItselfWithNobodyPlaying) {
    for (int stage : {2, 3, 4, 5}) {
        int ends = 0;
        for (const auto& e : PlayStage(stage, 1, false)) {
            if (e.value("event", "") != "game_end") continue;
            ++ends;
            EXPECT_FALSE(e.value("cleared", true)) << "stage " << stage;
        }
        EXPECT_EQ(ends, 1) << "stage " << stage << " ends, as a miss";
    }
}

// Stage 2: the long wig; 3: two ice blocks, the first empty; 4: scissors that cut the first wig
// and break on the second; 5: a hook that holds the wig by its tail for a moment.
INSTANTIATE_TEST_SUITE_P(Stages, HazardStageTest,
                         ::testing::Values(StageCase{2, "", 0}, StageCase{3, "SE_BrokenMirror", 2},
                                           StageCase{4, "SE_Cut", 1}, StageCase{4, "SE_Cut2", 1},
                                           StageCase{5, "", 0}),
                         [](const ::testing::TestParamInfo<StageCase>& info) {
                             return "Stage" + std::to_string(info.param.stage) + "_" + std::to_string(info.index);
                         });

} // namespace
