// End-to-end runs of the real game: the wigdrop binary plays stage 1 headless, with the
// built-in player or with nobody at the controls, and its event stream and final dump are read.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "src/ui/FallThroughCatcher.h"
#include "tests/game/GameRun.h"

namespace {

namespace fs = std::filesystem;

using test::FindInDump;
using test::FindObject;
using test::GameRun;
using test::HasScene;
using test::Play;

int64_t FrameOf(const nlohmann::json& e) { return e["frame"].get<int64_t>(); }

TEST(StageEndToEnd, TheBuiltInPlayerClearsStageOne) {
    const GameRun run = Play("--stage 1 --autoplay --seconds 45 --seed 1", "clear");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    ASSERT_EQ(run.Of("game_start").size(), 1u);
    EXPECT_EQ(run.Of("game_start")[0]["stage"], 1);
    const auto ends = run.Of("game_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["cleared"], true);
    const auto results = run.Of("result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["cleared"], true);
    EXPECT_EQ(FrameOf(results[0]) - FrameOf(ends[0]), 180);

    // The head at the front carrying the wig, the stage scene gone.
    ASSERT_TRUE(run.dump.is_object());
    EXPECT_FALSE(HasScene(run.dump, "Stage1"));
    const nlohmann::json* head = FindInDump(run.dump, "Player");
    ASSERT_NE(head, nullptr);
    EXPECT_NEAR(head->at("position")[0].get<float>(), 0.09f, 1e-3);
    EXPECT_NEAR(head->at("position")[1].get<float>(), 0.47f, 1e-3);
    EXPECT_NEAR(head->at("position")[2].get<float>(), -2.0f, 1e-3);
    EXPECT_NE(FindObject(head->at("children"), "Wig"), nullptr) << "the wig rides on the head";
}

TEST(StageEndToEnd, TheBuiltInPlayerClearsOnTallAndWideScreensToo) {
    for (const char* screen : {"1080x2340", "768x1024"}) {
        const GameRun run = Play(std::string("--screen ") + screen + " --stage 1 --autoplay --seconds 30 --seed 2", "screen");
        ASSERT_EQ(run.status, 0) << run.stderrText;
        ASSERT_EQ(run.Of("game_end").size(), 1u) << screen;
        EXPECT_EQ(run.Of("game_end")[0]["cleared"], true) << screen;
    }
}

TEST(StageEndToEnd, WithNobodyPlayingTheWigFallsPastTheHead) {
    const GameRun run = Play("--stage 1 --seconds 20 --seed 1", "miss");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto ends = run.Of("game_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["cleared"], false);
    const auto results = run.Of("result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["cleared"], false);
    EXPECT_EQ(FrameOf(results[0]) - FrameOf(ends[0]), 108);
    const nlohmann::json* head = FindInDump(run.dump, "Player");
    ASSERT_NE(head, nullptr);
    EXPECT_NEAR(head->at("position")[0].get<float>(), 0.09f, 1e-3);
    EXPECT_NEAR(head->at("position")[1].get<float>(), 0.47f, 1e-3);
    EXPECT_EQ(FindObject(head->at("children"), "Wig"), nullptr) << "a missed wig stays behind";
}

/// A scripted drag of finger 0 across the play area from `first` to `last` frame.
std::string Drag(int first, int last, float fromX, float toX, float y) {
    std::string out = "{\"frame\": " + std::to_string(first) + ", \"finger\": 0, \"phase\": \"down\", \"x\": " +
                      std::to_string(fromX) + ", \"y\": " + std::to_string(y) + "}\n";
    for (int f = first + 1; f < last; ++f) {
        const float x = fromX + (toX - fromX) * static_cast<float>(f - first) / static_cast<float>(last - first);
        out += "{\"frame\": " + std::to_string(f) + ", \"finger\": 0, \"phase\": \"move\", \"x\": " + std::to_string(x) +
               ", \"y\": " + std::to_string(y) + "}\n";
    }
    out += "{\"frame\": " + std::to_string(last) + ", \"finger\": 0, \"phase\": \"up\", \"x\": " + std::to_string(toX) +
           ", \"y\": " + std::to_string(y) + "}\n";
    return out;
}

std::string Tap(int frame, float x, float y) {
    return "{\"frame\": " + std::to_string(frame) + ", \"finger\": 0, \"phase\": \"down\", \"x\": " + std::to_string(x) +
           ", \"y\": " + std::to_string(y) + "}\n{\"frame\": " + std::to_string(frame + 2) +
           ", \"finger\": 0, \"phase\": \"up\", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}\n";
}

std::string WriteScript(const std::string& name, const std::string& text) {
    const fs::path path = fs::temp_directory_path() / ("wigdrop-e2e-" + name + "-" + std::to_string(::getpid()) + ".jsonl");
    std::ofstream(path) << text;
    return path.string();
}

float HeadX(const GameRun& run) {
    const nlohmann::json* head = FindInDump(run.dump, "Player");
    return head ? head->at("position")[0].get<float>() : 1e9f;
}

// On the default 540 x 960 screen: the pause button's centre, the resume button's, and a spot
// of the play area that no widget covers. 100 pixels are one world unit there.
constexpr float PAUSE_X = 481, PAUSE_Y = 839, RESUME_X = 270, RESUME_Y = 421, PLAY_Y = 120;

TEST(StageEndToEnd, DragsMoveTheHeadOnlyDuringPlay) {
    // Paused from frame 10 to 60: a drag then is taken by the pause panel or ignored.
    const std::string paused =
        WriteScript("paused", Tap(10, PAUSE_X, PAUSE_Y) + Drag(20, 40, 270, 420, PLAY_Y) + Tap(60, RESUME_X, RESUME_Y));
    GameRun run = Play("--stage 1 --frames 70 --seed 1 --input " + paused, "paused");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(run.Of("pause").size(), 1u);
    EXPECT_EQ(run.Of("resume").size(), 1u);
    EXPECT_FLOAT_EQ(HeadX(run), 0.0f);

    // The same drag while playing moves the head by its length less the part before the drag
    // began (the first notification of every drag is dropped).
    const std::string playing = WriteScript("playing", Drag(20, 40, 270, 420, PLAY_Y));
    run = Play("--stage 1 --frames 70 --seed 1 --input " + playing, "playing");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_NEAR(HeadX(run), 1.5f, 0.1f);

    // After the end of a missed game the head stays where it was until the result moves it.
    const std::string after = WriteScript("after", Drag(240, 280, 270, 420, PLAY_Y));
    run = Play("--stage 1 --frames 290 --seed 1 --input " + after, "after");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    ASSERT_EQ(run.Of("game_end").size(), 1u);
    ASSERT_LT(FrameOf(run.Of("game_end")[0]), 240);
    EXPECT_FLOAT_EQ(HeadX(run), 0.0f);
    fs::remove(paused);
    fs::remove(playing);
    fs::remove(after);
}

TEST(StageEndToEnd, LosingFocusPausesUntilThePlayerResumes) {
    const GameRun plain = Play("--stage 1 --frames 290 --seed 1", "focusplain");
    ASSERT_EQ(plain.status, 0) << plain.stderrText;
    ASSERT_EQ(plain.Of("game_end").size(), 1u);
    const int64_t plainEnd = FrameOf(plain.Of("game_end")[0]);

    // Away from frame 20 to 50; the pause panel is still up until its resume button at 100.
    const std::string away = "{\"frame\": 20, \"window\": \"focus_lost\"}\n{\"frame\": 50, \"window\": \"focus_gained\"}\n";
    const GameRun run = Play("--stage 1 --frames 400 --seed 1", "focusaway", "", away + Tap(100, RESUME_X, RESUME_Y));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    ASSERT_EQ(run.Of("pause").size(), 1u);
    EXPECT_EQ(FrameOf(run.Of("pause")[0]), 20);
    ASSERT_EQ(run.Of("resume").size(), 1u);
    EXPECT_GE(FrameOf(run.Of("resume")[0]), 100) << "coming back did not resume by itself";
    ASSERT_EQ(run.Of("game_end").size(), 1u);
    EXPECT_GE(FrameOf(run.Of("game_end")[0]), plainEnd + 75) << "the game stood still for the whole pause";
}

std::string Key(int frame, const std::string& key, const char* phase) {
    return "{\"frame\": " + std::to_string(frame) + ", \"key\": \"" + key + "\", \"phase\": \"" + phase + "\"}\n";
}
std::string Key(int down, int up, const std::string& key) { return Key(down, key, "down") + Key(up, key, "up"); }

TEST(StageEndToEnd, KeysMoveTheHeadAsADragAndEscapeOrPPausesAndResumes) {
    // Held for 10 frames at 1.5 screen widths a second: 1.35 world units (100 pixels a unit).
    const float step = FallThroughCatcher::KEY_DRAG_SPEED * 540.0f / 60.0f * 10.0f / 100.0f;
    struct Case {
        const char* name;
        std::string script;
        float headX;
        size_t pauses, resumes;
    } cases[] = {
        {"right", Key(20, 30, "Right"), step, 0, 0},
        {"d", Key(20, 30, "D"), step, 0, 0},
        {"left", Key(20, 30, "Left"), -step, 0, 0},
        {"a-then-right", Key(20, 30, "A") + Key(30, 35, "Right"), -step / 2, 0, 0},
        {"both", Key(20, "Left", "down") + Key(20, 30, "Right") + Key(30, "Left", "up"), 0.0f, 0, 0},
        // Paused by Escape at 15, the held key moves nothing until P resumes play at 25: frames
        // 26 to 29 move it.
        {"paused", Key(15, 16, "Escape") + Key(20, "Right", "down") + Key(25, 26, "P") + Key(30, "Right", "up"),
         step * 0.4f, 1, 1},
    };
    for (const Case& c : cases) {
        const GameRun run = Play("--stage 1 --frames 60 --seed 1", std::string("keys-") + c.name, "", c.script);
        ASSERT_EQ(run.status, 0) << c.name << run.stderrText;
        EXPECT_NEAR(HeadX(run), c.headX, 0.02f) << c.name;
        EXPECT_EQ(run.Of("pause").size(), c.pauses) << c.name;
        EXPECT_EQ(run.Of("resume").size(), c.resumes) << c.name;
    }
}

TEST(StageEndToEnd, ALiftAndAPressInOneFrameStartANewDragWithoutMovingTheHead) {
    // A quick second touch elsewhere: lifted at 420 and put down at 100 within frame 40, then
    // held still. Only movement while held moves the head, so it stays where the drag left it.
    const std::string drag = Drag(20, 40, 270, 420, PLAY_Y);
    const std::string repress =
        drag + "{\"frame\": 40, \"finger\": 0, \"phase\": \"down\", \"x\": 100, \"y\": " + std::to_string(PLAY_Y) +
        "}\n{\"frame\": 55, \"finger\": 0, \"phase\": \"up\", \"x\": 100, \"y\": " + std::to_string(PLAY_Y) + "}\n";
    const GameRun alone = Play("--stage 1 --frames 70 --seed 1", "dragalone", "", drag);
    const GameRun pressed = Play("--stage 1 --frames 70 --seed 1", "repress", "", repress);
    ASSERT_EQ(alone.status, 0) << alone.stderrText;
    ASSERT_EQ(pressed.status, 0) << pressed.stderrText;
    EXPECT_NEAR(HeadX(alone), 1.5f, 0.1f);
    EXPECT_FLOAT_EQ(HeadX(pressed), HeadX(alone));
}

int Analytics(const GameRun& run, const std::string& key) {
    int n = 0;
    for (const auto& call : run.Of("native_call")) {
        if (call.value("method", "") == "reportToFlurry" && call["args"].size() == 1 && call["args"][0] == key) ++n;
    }
    return n;
}

TEST(StageEndToEnd, ResultsReportTheirAnalyticsAndTheFirstGameOnlyOnce) {
    const fs::path prefs = fs::temp_directory_path() / ("wigdrop-e2e-prefs-" + std::to_string(::getpid()));
    fs::remove_all(prefs);
    const GameRun first = Play("--stage 1 --seconds 20 --seed 1", "first", prefs.string());
    ASSERT_EQ(first.status, 0) << first.stderrText;
    EXPECT_EQ(Analytics(first, "GamePlayCount"), 1);
    EXPECT_EQ(Analytics(first, "FirstPlayCount"), 1) << "after the first finished game, missed or not";
    EXPECT_EQ(Analytics(first, "Lv_1_Clear"), 0);
    const GameRun second = Play("--stage 1 --autoplay --seconds 20 --seed 1", "second", prefs.string());
    ASSERT_EQ(second.status, 0) << second.stderrText;
    EXPECT_EQ(Analytics(second, "FirstPlayCount"), 0);
    EXPECT_EQ(Analytics(second, "Lv_1_Clear"), 1);
    // The cleared stage is the best one now (the store's own tool reads it back).
    const fs::path listing = prefs / "listing.txt";
    const std::string tool = (fs::path(WIGDROP_BIN).parent_path() / "wigdrop-prefs").string();
    ASSERT_EQ(std::system((tool + " --prefs " + prefs.string() + " list > " + listing.string()).c_str()), 0);
    std::ifstream in(listing);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("HIGH_SCORE_KEY\tstring\t1"), std::string::npos) << text.str();
    fs::remove_all(prefs);
}

// Every stage has its scene; one that cannot be read (here a damaged copy of the last stage's
// scene, in a content folder searched first) stops the run with one clear error naming it.
TEST(StageEndToEnd, AStageWhoseSceneCannotBeReadIsOneClearError) {
    const fs::path overlay = fs::temp_directory_path() / ("wigdrop-damaged-stage-" + std::to_string(::getpid()));
    fs::create_directories(overlay / "scenes");
    std::ofstream(overlay / "scenes" / "Stage40.json") << "{\"objects\": [ {\"name\": ";
    const GameRun run = Play("--stage 36 --frames 5 --content " + overlay.string(), "damaged");
    fs::remove_all(overlay);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.stderrText.find("Stage40"), std::string::npos) << run.stderrText;
    EXPECT_EQ(run.Of("error").size(), 1u);
    EXPECT_TRUE(run.Of("game_end").empty()) << "the run stops; nothing is played";
}

} // namespace
