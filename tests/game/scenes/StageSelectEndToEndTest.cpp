// End-to-end runs of the stage select: the wigdrop binary opens "StageSelect" headless, scripted
// touches press a locked stage and then stage 1, and the event stream shows the move to "Game".
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SelectRun {
    int status = -1;
    std::vector<nlohmann::json> events;
    std::vector<nlohmann::json> Of(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events) {
            if (e.value("event", "") == kind) out.push_back(e);
        }
        return out;
    }
};

SelectRun Play(const std::string& args, const std::string& input, const std::string& tag) {
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-select-e2e-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path events = dir / "events.jsonl", script = dir / "input.jsonl";
    std::string cmd = std::string(WIGDROP_BIN) + " --headless --scene StageSelect --prefs " + (dir / "prefs").string() + " " +
                      args + " --events " + events.string();
    if (!input.empty()) {
        std::ofstream(script) << input;
        cmd += " --input " + script.string();
    }
    cmd += " 2> " + (dir / "stderr.txt").string();
    SelectRun run;
    const int raw = std::system(cmd.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) run.events.push_back(nlohmann::json::parse(line));
    }
    fs::remove_all(dir);
    return run;
}

// Screen pixels, y up: stage 1 and stage 2 are the first two cells of the top row at 540 × 960.
const char* PRESSES = R"({"frame": 20, "finger": 0, "phase": "down", "x": 205, "y": 780}
{"frame": 22, "finger": 0, "phase": "up", "x": 205, "y": 780}
{"frame": 40, "finger": 0, "phase": "down", "x": 80, "y": 780}
{"frame": 42, "finger": 0, "phase": "up", "x": 80, "y": 780}
)";

TEST(StageSelectEndToEnd, PressingStageOneMovesToTheGameAndTheLockedStageTakesNoPress) {
    const SelectRun run = Play("--frames 90", PRESSES, "press");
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
        const SelectRun run = Play(std::string("--frames 60 --screen ") + screen, "", std::string("open-") + screen);
        ASSERT_EQ(run.status, 0);
        EXPECT_TRUE(run.Of("error").empty());
        const auto sounds = run.Of("sound");
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front().value("name", ""), "BGM_Title");
    }
}

} // namespace
