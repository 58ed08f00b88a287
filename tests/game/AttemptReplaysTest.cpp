// Kept attempts: every stage's last attempt and best clear are small replays in the data folder,
// and the clear/miss panel's watch button plays the last one back exactly, skippable, changing
// no record.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Replay.h"
#include "tests/game/GameRun.h"

namespace {
namespace fs = std::filesystem;

fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-attempts-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string Tap(int frame, int x, int y) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "finger": 0, "phase": "down", "x": )" + std::to_string(x) +
           R"(, "y": )" + std::to_string(y) + "}\n" + R"({"frame": )" + std::to_string(frame + 2) +
           R"(, "finger": 0, "phase": "up", "x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}\n";
}

// The head dragged one way and back from `frame` on.
std::string Drag(int frame, int to) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "finger": 0, "phase": "down", "x": 270, "y": 150})" "\n" +
           R"({"frame": )" + std::to_string(frame + 10) + R"(, "finger": 0, "phase": "move", "x": )" + std::to_string(to) +
           R"(, "y": 150})" "\n" + R"({"frame": )" + std::to_string(frame + 30) +
           R"(, "finger": 0, "phase": "move", "x": 200, "y": 150})" "\n" + R"({"frame": )" + std::to_string(frame + 50) +
           R"(, "finger": 0, "phase": "up", "x": 200, "y": 150})" "\n";
}

// The panel's buttons on a 540 × 960 screen (y up): retry in the middle, watch to its right
// (above share), the stage select to its left.
constexpr int RETRY_X = 270, WATCH_X = 464, BUTTON_Y = 311;

// The frames of an attempt's game end and result, counted from the frame its scene loaded, in
// the order the attempts came.
struct Attempt {
    int64_t end = -1, result = -1;
    std::string cause;
    bool operator==(const Attempt&) const = default;
};
std::vector<Attempt> Attempts(const test::GameRun& run) {
    std::vector<Attempt> out;
    int64_t loaded = 0;
    for (const auto& e : run.events) {
        const std::string kind = e.value("event", "");
        if (kind == "scene_loaded" && e.value("name", "") == "Game") {
            loaded = e.value("frame", 0);
            out.emplace_back();
        } else if (kind == "game_end" && !out.empty()) {
            out.back().end = e.value("frame", 0) - loaded;
            out.back().cause = e.value("cause", "");
        } else if (kind == "result" && !out.empty()) {
            out.back().result = e.value("frame", 0) - loaded;
        }
    }
    return out;
}

std::set<std::string> Files(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(dir, ec)) names.insert(f.path().filename().string());
    return names;
}
} // namespace

TEST(AttemptReplays, TheLastAttemptOfAStageIsKeptAndWatchedBackExactlyWithoutTouchingTheRecords) {
    const fs::path prefs = Scratch("watch");
    // Two attempts (the second after a retry, so it starts mid-run), then its watch button.
    const std::string input = Drag(30, 330) + Tap(500, RETRY_X, BUTTON_Y) + Drag(560, 420) + Tap(1100, WATCH_X, BUTTON_Y);
    const test::GameRun run = test::Play("--stage 1 --seed 3 --seconds 30", "watch", prefs.string(), input);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const std::vector<Attempt> attempts = Attempts(run);
    ASSERT_EQ(attempts.size(), 3u) << "two attempts and the one watched";
    ASSERT_GT(attempts[1].result, 0);
    ASSERT_NE(attempts[0], attempts[1]) << "the two attempts differ, so the right one must be shown";
    EXPECT_EQ(attempts[2], attempts[1]) << "the watched attempt plays as it was played";
    ASSERT_EQ(run.Of("replay_watched").size(), 1u);
    // Watching is not playing: no play is counted.
    size_t counted = 0;
    for (const auto& e : run.Of("native_call")) counted += e["args"].dump().find("GamePlayCount") != std::string::npos;
    EXPECT_EQ(counted, 2u * 2u) << "two attempts, each reported to the two analytics services";

    // One last attempt, no best (nothing was cleared), no attempt left running.
    EXPECT_EQ(Files(prefs / "replays"), std::set<std::string>{"stage1-last.rec"});
    std::string error;
    const auto kept = engine::Replay::Load((prefs / "replays" / "stage1-last.rec").string(), error);
    ASSERT_TRUE(kept) << error;
    const auto note = nlohmann::json::parse(kept->note);
    EXPECT_EQ(note.value("cleared", true), false);
    EXPECT_EQ(note.value("cause", ""), attempts[1].cause);
    EXPECT_EQ(static_cast<int64_t>(kept->frames.size()), attempts[1].result);

    // The kept file is a replay of its own too, for a bug report.
    const test::GameRun alone = test::Play("--replay " + (prefs / "replays" / "stage1-last.rec").string(), "watch-alone");
    EXPECT_EQ(alone.status, 0) << alone.stderrText;
    ASSERT_EQ(Attempts(alone).size(), 1u);
    EXPECT_EQ(Attempts(alone)[0], attempts[1]);
}

TEST(AttemptReplays, AClickOrEscapeSkipsTheWatchedAttemptToItsPanel) {
    for (const std::string skip : {std::string("key"), std::string("tap")}) {
        SCOPED_TRACE(skip);
        const fs::path prefs = Scratch("skip-" + skip);
        std::string input = Drag(30, 330) + Tap(500, WATCH_X, BUTTON_Y);
        input += skip == "key" ? R"({"frame": 650, "key": "Escape", "phase": "down"})" "\n"
                                 R"({"frame": 651, "key": "Escape", "phase": "up"})" "\n"
                               : Tap(650, 270, 600);
        const test::GameRun run = test::Play("--stage 1 --seed 3 --seconds 14", "skip-" + skip, prefs.string(), input);
        ASSERT_EQ(run.status, 0) << run.stderrText;
        const auto watched = run.Of("replay_watched");
        ASSERT_EQ(watched.size(), 1u);
        EXPECT_EQ(watched[0].value("frame", 0), 650) << "the panel at once";
        EXPECT_EQ(run.Of("result").size(), 2u);
        EXPECT_EQ(run.Of("pause").size(), 0u) << "Escape skips; it does not pause";
    }
}

TEST(AttemptReplays, TheBestClearIsTheQuickestAndEachStageKeepsTwoFilesAtMost) {
    const fs::path prefs = Scratch("best");
    // Cleared by the built-in player on two seeds, then missed: the best stays, the last moves on.
    std::vector<size_t> clearFrames;
    for (const int seed : {1, 2}) {
        const test::GameRun run = test::Play("--stage 1 --autoplay --seconds 40 --seed " + std::to_string(seed), "best",
                                             prefs.string());
        ASSERT_EQ(run.status, 0) << run.stderrText;
        ASSERT_EQ(run.Of("game_end").at(0).value("cleared", false), true);
        std::string error;
        clearFrames.push_back(engine::Replay::Load((prefs / "replays" / "stage1-last.rec").string(), error)->frames.size());
    }
    ASSERT_EQ(test::Play("--stage 1 --seconds 12 --seed 5", "best-miss", prefs.string()).status, 0);
    EXPECT_EQ(Files(prefs / "replays"), (std::set<std::string>{"stage1-best.rec", "stage1-last.rec"}));
    std::string error;
    const auto best = engine::Replay::Load((prefs / "replays" / "stage1-best.rec").string(), error);
    const auto last = engine::Replay::Load((prefs / "replays" / "stage1-last.rec").string(), error);
    ASSERT_TRUE(best && last) << error;
    EXPECT_EQ(best->frames.size(), std::min(clearFrames[0], clearFrames[1]));
    EXPECT_FALSE(nlohmann::json::parse(last->note).value("cleared", true));
}
