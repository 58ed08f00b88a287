// The shell-game, decoy-wig, decoy-head and acceleration-bar stages, played to the end by the
// built-in player in the real binary, for a few seeds each.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct StageRun {
    int status = -1;
    int gameEnds = 0;
    bool cleared = false;
    int errors = 0;
};

StageRun PlayStage(int stage, int seed) {
    const std::string tag = std::to_string(stage) + "-" + std::to_string(seed) + "-" + std::to_string(::getpid());
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-decoys-" + tag);
    fs::create_directories(dir);
    const fs::path events = dir / "events.jsonl";
    const std::string cmd = std::string(WIGDROP_BIN) + " --headless --prefs " + (dir / "prefs").string() +
                            " --stage " + std::to_string(stage) + " --seed " + std::to_string(seed) +
                            " --autoplay --seconds 60 --events " + events.string() + " 2> " + (dir / "err.txt").string();
    StageRun run;
    const int raw = std::system(cmd.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        const nlohmann::json e = nlohmann::json::parse(line);
        const std::string kind = e.value("event", "");
        if (kind == "game_end") {
            ++run.gameEnds;
            run.cleared = e.value("cleared", false);
        }
        if (kind == "error") ++run.errors;
    }
    fs::remove_all(dir);
    return run;
}

class DecoyStageClear : public ::testing::TestWithParam<int> {};

TEST_P(DecoyStageClear, TheBuiltInPlayerClearsItForSeveralSeeds) {
    for (int seed : {1, 7, 42}) {
        const StageRun run = PlayStage(GetParam(), seed);
        EXPECT_EQ(run.status, 0) << "seed " << seed;
        EXPECT_EQ(run.errors, 0) << "seed " << seed;
        EXPECT_EQ(run.gameEnds, 1) << "seed " << seed;
        EXPECT_TRUE(run.cleared) << "seed " << seed;
    }
}

// Stage 14 the shell game, 15 a decoy wig, 16 a decoy head, 17 acceleration bars.
INSTANTIATE_TEST_SUITE_P(Stages, DecoyStageClear, ::testing::Values(14, 15, 16, 17));

} // namespace
