// The stages built from the generic behaviours, played end to end by the built-in player: the
// wandering bumpers (18), the lid and see-saw (19), the touch-turned carousel (20) and the
// trapdoor with side winds (21) must each be cleared within a minute.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the game binary as a separate process for a stage and a seed, then judges the run by its
// exit code and the event file it leaves. PlayStage waits for the process to end and sorts the
// parsed events into a StageRun, from which the parameterised test reads its verdict.
struct StageRun {
    int status = -1;
    std::vector<nlohmann::json> gameEnds;
    std::vector<nlohmann::json> errors;
};

StageRun PlayStage(int stage, int seed) {
    // Stage 18 with seed 1 in process 4242 gives "18-1-4242", so neither the runs of one process
    // nor parallel processes share a folder.
    const std::string tag = std::to_string(stage) + "-" + std::to_string(seed) + "-" + std::to_string(::getpid());
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-generic-" + tag);
    fs::create_directories(dir);
    const fs::path events = dir / "events.jsonl";
    const std::string cmd = std::string(WIGDROP_BIN) + " --headless --prefs " + (dir / "prefs").string() +
                            " --stage " + std::to_string(stage) + " --autoplay --seconds 60 --seed " +
                            std::to_string(seed) + " --events " + events.string() + " 2> " + (dir / "err.txt").string();
    StageRun run;
    const int raw = std::system(cmd.c_str());
    // The raw value is a wait status, not an exit code. Anything but a normal exit becomes -1,
    // which cannot pass for success.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // If the file is absent, the loop reads nothing and the test fails on its count of game ends.
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        nlohmann::json e = nlohmann::json::parse(line);
        if (e.value("event", "") == "game_end") run.gameEnds.push_back(e);
        if (e.value("event", "") == "error") run.errors.push_back(e);
    }
    fs::remove_all(dir);
    return run;
}

class GenericStageClear : public ::testing::TestWithParam<int> {};

TEST_P(GenericStageClear, BuiltInPlayerClearsTheStage) {
    const int stage = GetParam();
    for (int seed : {1, 2}) {
        const StageRun run = PlayStage(stage, seed);
        ASSERT_EQ(run.status, 0) << "stage " << stage << " seed " << seed;
        // The message is built only on failure, so front() is never called on an empty list.
        EXPECT_TRUE(run.errors.empty()) << run.errors.front().dump();
        ASSERT_EQ(run.gameEnds.size(), 1u) << "stage " << stage << " seed " << seed;
        EXPECT_TRUE(run.gameEnds.front()["cleared"].get<bool>()) << "stage " << stage << " seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages18To21, GenericStageClear, ::testing::Values(18, 19, 20, 21));

} // namespace
