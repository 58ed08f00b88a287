// End-to-end runs of the heat, water and bubble stages: the wigdrop binary plays each headless
// with the built-in player, for a few seeds, and must clear it; the stage's own sounds show in
// the event stream.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the game once as a separate process, waits for it to end and returns its event file, one
// JSON object per line. The preferences and output go to a directory of its own that is deleted
// afterwards, so nothing carries over from one run to the next.
std::vector<nlohmann::json> PlayStage(int stage, int seed) {
    // Stage, seed and process id together keep tests that run side by side out of each other's
    // files.
    const std::string tag = std::to_string(stage) + "-" + std::to_string(seed) + "-" + std::to_string(::getpid());
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-heat-e2e-" + tag);
    fs::create_directories(dir);
    const fs::path events = dir / "events.jsonl";
    const std::string cmd = std::string(WIGDROP_BIN) + " --headless --prefs " + (dir / "prefs").string() + " --stage " +
                            std::to_string(stage) + " --autoplay --seconds 60 --seed " + std::to_string(seed) +
                            " --events " + events.string() + " 2> " + (dir / "stderr.txt").string();
    const int raw = std::system(cmd.c_str());
    // system returns a wait status and not the exit code, so the code may be read only after
    // WIFEXITED has confirmed a normal exit. The check is not fatal, so the events are still read
    // and the directory removed.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    std::vector<nlohmann::json> out;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    }
    fs::remove_all(dir);
    return out;
}

struct StageCase {
    int stage;
    // Each entry joins the kind and name of a sound event with a space: kind "loop" and name
    // "SE_Fire_Loop" give "loop SE_Fire_Loop".
    std::vector<std::string> sounds;  // "kind name" entries that must appear during the run
};

class HeatStage : public testing::TestWithParam<StageCase> {};

} // namespace

TEST_P(HeatStage, BuiltInPlayerClearsItForSeveralSeeds) {
    const StageCase c = GetParam();
    for (int seed : {1, 2, 3}) {
        const auto events = PlayStage(c.stage, seed);
        int ends = 0;
        bool cleared = false;
        std::vector<std::string> sounds;
        for (const auto& e : events) {
            const std::string kind = e.value("event", "");
            if (kind == "game_end") {
                ++ends;
                cleared = e.value("cleared", false);
            } else if (kind == "sound") {
                sounds.push_back(e["kind"].get<std::string>() + " " + e["name"].get<std::string>());
            } else if (kind == "error") {
                ADD_FAILURE() << "stage " << c.stage << " seed " << seed << ": " << e.dump();
            }
        }
        // Exactly one end is asked for because cleared holds the value of the last one seen. With
        // no end at all it stays false, and both checks fail.
        EXPECT_EQ(ends, 1) << "stage " << c.stage << " seed " << seed;
        EXPECT_TRUE(cleared) << "stage " << c.stage << " seed " << seed;
        // Asks only whether a sound occurred, not how often or in which order, as that may differ
        // between seeds.
        for (const auto& wanted : c.sounds) {
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), wanted), sounds.end())
                << "stage " << c.stage << " seed " << seed << " lacks " << wanted;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HeatGimmicks, HeatStage,
                         testing::Values(StageCase{10, {"loop SE_Dryer_Loop", "se SE_Cap", "stop SE_Dryer_Loop"}},
                                         StageCase{11, {"se SE_Balloon"}},
                                         StageCase{12, {"se SE_Fire", "loop SE_Fire_Loop", "stop SE_Fire_Loop"}},
                                         StageCase{13, {"loop SE_WaterLoop", "se SE_Cap", "se SE_Oil", "stop SE_WaterLoop"}}),
                         [](const testing::TestParamInfo<StageCase>& info) { return "Stage" + std::to_string(info.param.stage); });
