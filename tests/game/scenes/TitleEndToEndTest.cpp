// The real game binary on the title, headless, with scripted touches: the help picture goes on
// the first tap, the start button plays the click and heads for the stage select.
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

struct TitleRun {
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

TitleRun PlayTitle(const std::string& input, int frames, const std::string& tag) {
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-title-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path in = dir / "input.jsonl", events = dir / "events.jsonl";
    std::ofstream(in) << input;
    const std::string cmd = std::string(WIGDROP_BIN) + " --headless --seed 7 --prefs " + (dir / "prefs").string() +
                            " --frames " + std::to_string(frames) + " --input " + in.string() + " --events " +
                            events.string() + " 2> " + (dir / "stderr.txt").string();
    TitleRun run;
    const int raw = std::system(cmd.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream ev(events);
    for (std::string line; std::getline(ev, line);) {
        if (!line.empty()) run.events.push_back(nlohmann::json::parse(line));
    }
    fs::remove_all(dir);
    return run;
}

std::string Tap(int frame, int x, int y) {
    const std::string at = ", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}\n";
    return "{\"frame\": " + std::to_string(frame) + ", \"finger\": 0, \"phase\": \"down\"" + at + "{\"frame\": " +
           std::to_string(frame + 2) + ", \"finger\": 0, \"phase\": \"up\"" + at;
}

TEST(TitleEndToEnd, ATapClearsTheHelpAndThePlayButtonHeadsForTheStageSelect) {
    // 540 × 960: the play button sits 300 UI units below the centre (640 units across).
    const int playY = 480 - static_cast<int>(300 * 540.0 / 640.0);
    const TitleRun run = PlayTitle(Tap(30, 270, 480) + Tap(60, 270, playY), 120, "play");
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.Of("scene_loaded").empty());
    EXPECT_EQ(run.Of("scene_loaded").front()["name"], "Title");
    int clicks = 0;
    for (const auto& e : run.Of("sound")) clicks += e["name"] == "SE_Button" && e["frame"].get<int>() >= 60;
    EXPECT_EQ(clicks, 1);
    const bool haveStageSelect = fs::exists(fs::path(WIGDROP_TEST_DIR) / ".." / "content" / "scenes" / "StageSelect.json");
    const auto errors = run.Of("error");
    if (haveStageSelect) {
        EXPECT_TRUE(errors.empty());
        const auto loads = run.Of("scene_loaded");
        ASSERT_EQ(loads.size(), 2u);
        EXPECT_EQ(loads[1]["name"], "StageSelect");
        // The fade takes 0.2 s (12 frames) from the press.
        EXPECT_GE(loads[1]["frame"].get<int>(), 62 + 11);
        EXPECT_LE(loads[1]["frame"].get<int>(), 62 + 14);
    } else {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0]["message"].get<std::string>().find("StageSelect"), std::string::npos);
        EXPECT_EQ(run.Of("scene_loaded").size(), 1u);
    }
}

TEST(TitleEndToEnd, TheTitleRunsWithoutErrors) {
    const TitleRun run = PlayTitle("", 60, "idle");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.Of("error").empty());
    bool music = false;
    for (const auto& e : run.Of("sound")) music |= e["name"] == "BGM_Title";
    EXPECT_TRUE(music);
}

} // namespace
