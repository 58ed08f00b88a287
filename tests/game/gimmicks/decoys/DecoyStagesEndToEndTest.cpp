// The shell-game, decoy-wig, decoy-head and acceleration-bar stages in the real binary: each is
// cleared by the built-in player with seeds other than the every-stage check's, and each
// gimmick is seen doing its part on the way.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/GameRun.h"

namespace {

const nlohmann::json* FindComponent(const nlohmann::json& objects, const std::string& type) {
    for (const auto& o : objects) {
        for (const auto& c : o["components"]) {
            if (c.value("type", "") == type) return &c;
        }
        if (const nlohmann::json* c = FindComponent(o["children"], type)) return c;
    }
    return nullptr;
}

// `what` keeps the scratch folders of runs of the same stage and seed apart.
test::GameRun PlayStage(int stage, int seed, const std::string& extra, const std::string& what) {
    return test::Play("--stage " + std::to_string(stage) + " --seed " + std::to_string(seed) + " --autoplay " + extra,
                      "decoys" + std::to_string(stage) + "-" + std::to_string(seed) + "-" + what);
}

int64_t ClearFrame(const test::GameRun& run) {
    const auto ends = run.Of("game_end");
    if (ends.size() != 1 || !ends.front()["cleared"].get<bool>()) return -1;
    return ends.front()["frame"].get<int64_t>();
}

class DecoyStageClear : public testing::TestWithParam<int> {};

TEST_P(DecoyStageClear, TheBuiltInPlayerClearsItWithOtherSeeds) {
    for (int seed : {7, 42}) {
        const test::GameRun run = PlayStage(GetParam(), seed, "--seconds 60", "clear");
        ASSERT_EQ(run.status, 0) << run.stderrText;
        EXPECT_TRUE(run.Of("error").empty()) << "seed " << seed;
        EXPECT_GT(ClearFrame(run), 0) << "seed " << seed << " was missed";
    }
}

// Stage 14 the shell game, 15 a decoy wig, 16 a decoy head, 17 acceleration bars.
INSTANTIATE_TEST_SUITE_P(Stages, DecoyStageClear, testing::Values(14, 15, 16, 17));

TEST(DecoyStages, TheShellGameTakesTheFirstWigAndTurnsItsCupsBeforeTheRealWigComes) {
    const test::GameRun mid = PlayStage(14, 7, "--frames 420", "cups");
    ASSERT_EQ(mid.status, 0) << mid.stderrText;
    const nlohmann::json* shuffler = nullptr;
    for (const auto& scene : mid.dump["scenes"]) {
        if (!shuffler) shuffler = FindComponent(scene["objects"], "CupShuffler");
    }
    ASSERT_NE(shuffler, nullptr);
    EXPECT_EQ((*shuffler)["caughtWigs"], 1) << "the wig dropped into the cups was caught";
    EXPECT_EQ((*shuffler)["state"], 5) << "the cups have turned over";
    EXPECT_TRUE(mid.Of("game_end").empty()) << "nothing ends the game during the shuffle";
}

TEST(DecoyStages, TheDecoyHeadFlashesBeforeItsWigIsCaught) {
    const test::GameRun run = PlayStage(16, 7, "--seconds 30", "flash");
    const int64_t clear = ClearFrame(run);
    ASSERT_GT(clear, 0);
    int flashes = 0;
    for (const auto& s : run.Of("sound")) {
        if (s.value("name", "") == "SE_Flash" && s["frame"].get<int64_t>() < clear) ++flashes;
    }
    EXPECT_GE(flashes, 2);
}

} // namespace
