// --record and --replay through the real binary: a recorded run plays back to the same events
// and end state, and a recording that no longer matches is refused at the right place.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "src/core/ValueData.h"
#include "tests/game/GameRun.h"

namespace {
namespace fs = std::filesystem;

// A finger that goes down under the head, drags it right for a second and lets go; then the
// window loses its focus for a moment.
std::string Drag() {
    std::string s = R"({"frame": 30, "finger": 0, "phase": "down", "x": 270, "y": 150})" "\n";
    for (int i = 1; i < 60; ++i) {
        s += R"({"frame": )" + std::to_string(30 + i) + R"(, "finger": 0, "phase": "move", "x": )" +
             std::to_string(270 + 3 * i) + R"(, "y": 150})" "\n";
    }
    return s + R"({"frame": 90, "finger": 0, "phase": "up", "x": 450, "y": 150})" "\n"
               R"({"frame": 120, "window": "focus_lost"})" "\n" R"({"frame": 150, "window": "focus_gained"})" "\n";
}

const fs::path& ScratchDir() {
    // Removed when the test program ends.
    static const struct Dir {
        fs::path path = fs::temp_directory_path() / ("wigdrop-replay-test-" + std::to_string(::getpid()));
        ~Dir() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } dir;
    return dir.path;
}

fs::path Scratch(const std::string& name) {
    fs::create_directories(ScratchDir());
    return ScratchDir() / name;
}

std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
    std::ofstream out(path);
    for (const auto& l : lines) out << l << '\n';
}

std::string Dumped(const test::GameRun& run) {
    std::string all;
    for (const auto& e : run.events) all += e.dump() + "\n";
    return all + run.dump.dump();
}

// Records stage 1 with the drag; returns the recording's path.
fs::path RecordStageOne(const std::string& name, test::GameRun* recorded = nullptr) {
    const fs::path file = Scratch(name);
    test::GameRun run = test::Play("--stage 1 --seconds 6 --seed 4 --record " + file.string(), name, "", Drag());
    EXPECT_EQ(run.status, 0) << run.stderrText;
    if (recorded) *recorded = std::move(run);
    return file;
}
} // namespace

// Every built stage, each a test of its own (they run side by side): short runs, since what
// matters is that its gimmicks play back the same, and the drag and the focus change come early.
class EveryStageReplay : public testing::TestWithParam<int> {};

TEST_P(EveryStageReplay, ARecordedRunWithScriptedInputPlaysBackToTheSameEventsAndEndState) {
    const int stage = GetParam();
    if (!fs::exists(std::string(WIGDROP_CONTENT_DIR) + "/scenes/" + ValueData::GetStageName(stage) + ".json"))
        GTEST_SKIP() << ValueData::GetStageName(stage) << " is not built yet";
    const fs::path file = Scratch("stage" + std::to_string(stage) + ".rec");
    const test::GameRun recorded = test::Play("--stage " + std::to_string(stage) + " --seconds 6 --seed 9 --record " + file.string(),
                                              "rec" + std::to_string(stage), "", Drag());
    ASSERT_EQ(recorded.status, 0) << recorded.stderrText;
    ASSERT_FALSE(recorded.Of("game_start").empty());
    // The replay brings its own stage, seed and input: nothing else is given.
    const test::GameRun replayed = test::Play("--replay " + file.string(), "play" + std::to_string(stage));
    EXPECT_EQ(replayed.status, 0) << replayed.stderrText;
    EXPECT_EQ(Dumped(replayed), Dumped(recorded));
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryStageReplay, testing::Range(1, ValueData::STAGE_NUM + 1),
                         [](const testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

TEST(Replay, AnInputMovedByAFrameIsReportedAtThatFrame) {
    const fs::path file = RecordStageOne("moved.rec");
    std::vector<std::string> lines = ReadLines(file);
    // Line n holds frame n (the header is line 0): frame 50's move goes to frame 51.
    auto frame50 = nlohmann::json::parse(lines[50]);
    auto frame51 = nlohmann::json::parse(lines[51]);
    ASSERT_EQ(frame50["f"], 50);
    ASSERT_TRUE(frame50.contains("in"));
    for (const auto& e : frame51["in"]) frame50["in"].push_back(e);
    frame51["in"] = frame50["in"];
    frame50.erase("in");
    lines[50] = frame50.dump();
    lines[51] = frame51.dump();
    WriteLines(file, lines);
    const test::GameRun replayed = test::Play("--replay " + file.string(), "moved");
    EXPECT_EQ(replayed.status, 1);
    EXPECT_NE(replayed.stderrText.find("differs from the recording at frame 50;"), std::string::npos) << replayed.stderrText;
}

TEST(Replay, ARecordingOfOtherContentOrAnotherBuildIsRefusedBeforeItPlays) {
    for (const char* field : {"content", "build"}) {
        SCOPED_TRACE(field);
        const fs::path file = RecordStageOne(std::string(field) + ".rec");
        std::vector<std::string> lines = ReadLines(file);
        auto header = nlohmann::json::parse(lines[0]);
        header[field] = "0000000000000000";
        lines[0] = header.dump();
        WriteLines(file, lines);
        const test::GameRun replayed = test::Play("--replay " + file.string(), field);
        EXPECT_EQ(replayed.status, 1);
        EXPECT_NE(replayed.stderrText.find(field == std::string("content") ? "other content" : "another build"),
                  std::string::npos)
            << replayed.stderrText;
        EXPECT_TRUE(replayed.Of("game_start").empty()) << "nothing is played";
    }
}

TEST(Replay, ARecordingCutShortByACrashPlaysUpToItsLastWholeFrame) {
    test::GameRun recorded;
    const fs::path file = RecordStageOne("cut.rec", &recorded);
    std::ifstream in(file);
    std::stringstream whole;
    whole << in.rdbuf();
    std::string text = whole.str();
    // Frames 1 to 200 whole, then half of frame 201's line.
    size_t at = 0;
    for (int line = 0; line <= 200; ++line) at = text.find('\n', at) + 1;
    text.resize(at + 10);
    std::ofstream(file, std::ios::trunc) << text;
    const test::GameRun replayed = test::Play("--replay " + file.string(), "cut");
    EXPECT_EQ(replayed.status, 0) << replayed.stderrText;
    ASSERT_FALSE(replayed.dump.is_null());
    EXPECT_EQ(replayed.dump.value("frame", -1), 200) << "the dump's frame";
}

TEST(Replay, ADamagedRecordingIsAClearErrorNamingTheLine) {
    const fs::path file = Scratch("damaged.rec");
    std::ofstream(file) << R"({"wigdrop_replay": 1, "build": "x", "content": "y", "seed": 1, "screen": [540, 960], "args": []})"
                        << "\n{\"f\": 1, \"dt\": \"soon\"}\n";
    const test::GameRun run = test::Play("--replay " + file.string(), "damaged");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.stderrText.find("damaged.rec:2: a damaged frame"), std::string::npos) << run.stderrText;
}

TEST(Replay, AWindowedRunReplaysHeadlessAtTheSizeTheGameSaw) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path file = Scratch("windowed.rec");
    const fs::path prefs = Scratch("windowed-prefs");
    // xvfb-run's default 640 × 480 display cannot hold a 540 × 960 window: the game plays on
    // what the window got, real-time frames and all.
    // In the sanitizer build the window's X and GL client libraries (dbus, Mesa's drivers, which
    // are unloaded before the leak check) leave a few small blocks at exit that are not ours.
    const std::string cmd = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a " + std::string(WIGDROP_BIN) + " --stage 1 --autoplay --seconds 3 --seed 3 --config " + Scratch("windowed-config").string() + " --prefs " +
                            prefs.string() + " --record " + file.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const auto header = nlohmann::json::parse(ReadLines(file).at(0));
    const test::GameRun replayed = test::Play("--replay " + file.string(), "windowed");
    EXPECT_EQ(replayed.status, 0) << replayed.stderrText << "\nheader: " << header.dump();
    EXPECT_FALSE(replayed.Of("game_start").empty());
}

TEST(Replay, ALiveMouseDragInAWindowReplaysHeadlessToTheSameEventsAndDump) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1 && command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xvfb-run or xdotool";
    const fs::path dir = Scratch("live");
    fs::create_directories(dir);
    // A real pointer on a real window: down under the head, dragged right, let go.
    std::ofstream(dir / "drag.sh") << R"(bin="$1"; dir="$2"
"$bin" --stage 1 --seconds 8 --seed 5 --screen 540x960 --config "$dir/config" --prefs "$dir/prefs" --record "$dir/run.rec" --events "$dir/events.jsonl" --dump "$dir/dump.json" 2> "$dir/stderr" &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name wigdrop | head -1)
# Once the stage plays (a busy machine may take a while to start it).
for i in $(seq 100); do grep -q game_start "$dir/events.jsonl" 2> /dev/null && break; sleep 0.1; done
sleep 0.5
xdotool mousemove --window "$win" 270 810 mousedown 1
for x in $(seq 280 10 450); do xdotool mousemove --window "$win" $x 810; sleep 0.02; done
xdotool mouseup 1
wait $pid
)";
    // A real X window (the tests' own SDL video driver is the dummy one), large enough for 540 × 960.
    const std::string cmd = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1200x1400x24' bash " +
                            (dir / "drag.sh").string() + " " + WIGDROP_BIN + " " + dir.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string recorded;
    for (const auto& l : ReadLines(dir / "run.rec")) recorded += l + "\n";
    ASSERT_NE(recorded.find(R"("phase":"down")"), std::string::npos) << "the drag reached the game";
    const std::string replay = std::string(WIGDROP_BIN) + " --headless --replay " + (dir / "run.rec").string() + " --events " +
                               (dir / "replayed.jsonl").string() + " --dump " + (dir / "replayed.json").string() + " 2>&1";
    ASSERT_EQ(std::system(replay.c_str()), 0);
    EXPECT_EQ(ReadLines(dir / "replayed.jsonl"), ReadLines(dir / "events.jsonl"));
    EXPECT_EQ(ReadLines(dir / "replayed.json"), ReadLines(dir / "dump.json"));
    // And the drag mattered: the same run without it ends elsewhere.
    const test::GameRun still = test::Play("--stage 1 --seconds 8 --seed 5 --screen 540x960 --frames " +
                                               std::to_string(ReadLines(dir / "run.rec").size() - 1),
                                           "live-still");
    EXPECT_NE(still.dump.dump(2) + "\n", [&] {
        std::string s;
        for (const auto& l : ReadLines(dir / "dump.json")) s += l + "\n";
        return s;
    }());
}

TEST(Replay, AReplayStartsFromTheRecordedRecordsAndLeavesThePlayersStoreAlone) {
    const fs::path prefs = Scratch("records");
    // A store in which stage 1 is cleared: a later miss there offers no skip.
    ASSERT_EQ(test::Play("--stage 1 --autoplay --seconds 30 --seed 2", "records-clear", prefs.string()).status, 0);
    const fs::path file = Scratch("records.rec");
    const test::GameRun recorded =
        test::Play("--stage 1 --seconds 12 --seed 2 --record " + file.string(), "records-rec", prefs.string());
    ASSERT_EQ(recorded.status, 0) << recorded.stderrText;
    ASSERT_FALSE(recorded.Of("skip_button").empty());
    ASSERT_EQ(recorded.Of("skip_button").back().value("state", ""), "hidden");
    const auto stored = fs::last_write_time(prefs / "prefs.bin");
    // The replay is given the player's store and a fresh one: it plays on its own copy either way.
    for (const std::string& given : {prefs.string(), std::string()}) {
        const test::GameRun replayed = test::Play("--replay " + file.string(), "records-play", given);
        EXPECT_EQ(replayed.status, 0) << replayed.stderrText;
        EXPECT_EQ(Dumped(replayed), Dumped(recorded));
    }
    EXPECT_EQ(fs::last_write_time(prefs / "prefs.bin"), stored) << "the player's store is not written";
}
