// The stages with eagles, the cannon, the clock and the power ball, played headless by the
// built-in player: each must be cleared.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one finished game leaves behind: its exit status and its events in the order written. The
// status stays -1 unless the process ended by a normal exit.
struct StageRun {
    int status = -1;
    std::vector<nlohmann::json> events;

    // An event without an "event" key reads as the empty string, so it matches no named kind
    // instead of throwing.
    std::vector<nlohmann::json> Of(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events) {
            if (e.value("event", "") == kind) out.push_back(e);
        }
        return out;
    }
    int Sounds(const std::string& name) const {
        int n = 0;
        // The comparison is done first and adds 1 or 0.
        for (const auto& e : Of("sound")) n += e.value("name", "") == name;
        return n;
    }
};

// Runs the game as a separate process through the shell, waits for it, then reads its events file
// back one JSON object per line. If the game wrote no file, the list is simply empty.
StageRun PlayStage(int stage, int seed) {
    // Stage, seed and process id together keep the store and events of runs apart, also when
    // several test processes run at once.
    const fs::path dir = fs::temp_directory_path() /
                         ("wigdrop-attackers-" + std::to_string(stage) + "-" + std::to_string(seed) + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path events = dir / "events.jsonl";
    const std::string cmd = std::string(WIGDROP_BIN) + " --headless --prefs " + (dir / "prefs").string() + " --stage " +
                            std::to_string(stage) + " --autoplay --seconds 60 --seed " + std::to_string(seed) +
                            " --events " + events.string() + " 2> " + (dir / "stderr.txt").string();
    StageRun run;
    const int raw = std::system(cmd.c_str());
    // system() returns a wait status, not an exit code, so it has to be decoded.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        // Parsing an empty string would throw, so blank lines are skipped.
        if (!line.empty()) run.events.push_back(nlohmann::json::parse(line));
    }
    fs::remove_all(dir);
    return run;
}

struct StageCase {
    int stage;
    const char* gimmickSound;  // heard in every run of the stage
};

// GoogleTest finds this by its name and argument type, and prints "stage 6" for a parameter.
void PrintTo(const StageCase& c, std::ostream* os) { *os << "stage " << c.stage; }

class AttackerStageTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(AttackerStageTest, BuiltInPlayerClearsIt) {
    const StageCase c = GetParam();
    // Two seeds give each stage two different runs; a fatal check ends the test before the second.
    for (int seed : {1, 7}) {
        const StageRun run = PlayStage(c.stage, seed);
        ASSERT_EQ(run.status, 0) << "stage " << c.stage << " seed " << seed;
        // The message is built only when the check fails, so element 0 exists whenever it is read.
        EXPECT_TRUE(run.Of("error").empty()) << "stage " << c.stage << " seed " << seed << ": " << run.Of("error")[0].dump();
        const auto ends = run.Of("game_end");
        // Exactly one end event is required, which also makes ends[0] below valid.
        ASSERT_EQ(ends.size(), 1u) << "stage " << c.stage << " seed " << seed;
        EXPECT_TRUE(ends[0]["cleared"].get<bool>()) << "stage " << c.stage << " seed " << seed;
        // Clearing alone could happen without the gimmick, so its sound must be heard too.
        EXPECT_GT(run.Sounds(c.gimmickSound), 0) << "stage " << c.stage << ": the gimmick took part";
    }
}

// The last argument names each case by its stage, for example "Stage6", in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Stages, AttackerStageTest,
                         ::testing::Values(StageCase{6, "SE_FlapWing"}, StageCase{7, "SE_Launch"},
                                           StageCase{8, "SE_Cracker"}, StageCase{9, "SE_Quake"}),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return "Stage" + std::to_string(info.param.stage); });

} // namespace
