// Keyboard and game-controller play of the real game, headless, with scripted keys and pad
// input and with the built-in player on the keys or a pad.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/game/GameRun.h"

namespace {

using test::FindInDump;
using test::GameRun;
using test::Play;

std::string Line(int frame, const std::string& what) {
    return "{\"frame\": " + std::to_string(frame) + ", " + what + "}\n";
}
std::string Key(int frame, const std::string& key, bool down) {
    return Line(frame, "\"key\": \"" + key + "\", \"phase\": \"" + (down ? "down" : "up") + "\"");
}
std::string Button(int frame, const std::string& button, bool down) {
    return Line(frame, "\"button\": \"" + button + "\", \"phase\": \"" + (down ? "down" : "up") + "\"");
}
std::string Tap(int frame, const std::string& key) { return Key(frame, key, true) + Key(frame + 1, key, false); }
std::string Press(int frame, const std::string& button) {
    return Button(frame, button, true) + Button(frame + 1, button, false);
}
std::string Stick(int frame, double value) {
    return Line(frame, "\"axis\": \"leftx\", \"value\": " + std::to_string(value));
}

double HeadX(const GameRun& run) {
    const nlohmann::json* head = FindInDump(run.dump, "Player");
    return head ? (*head)["position"][0].get<double>() : 1e9;
}

// 540 x 960 with the stage camera's orthographic size 4.8: the view is 2.7 units either side.
constexpr double VIEW_HALF_WIDTH = 2.7;

TEST(Controls, KeysAndTheStickMoveTheHeadWithinTheView) {
    struct Case {
        const char* name;
        std::string input;
        double low, high;  // where the head ends up
    };
    const Case cases[] = {
        // Held for two seconds: far longer than the way to the edge takes.
        {"right arrow", Key(10, "Right", true), VIEW_HALF_WIDTH - 1e-3, VIEW_HALF_WIDTH + 1e-3},
        {"A key", Key(10, "A", true), -VIEW_HALF_WIDTH - 1e-3, -VIEW_HALF_WIDTH + 1e-3},
        {"D-pad", Button(10, "dpright", true), VIEW_HALF_WIDTH - 1e-3, VIEW_HALF_WIDTH + 1e-3},
        {"stick full left", Stick(10, -1.0), -VIEW_HALF_WIDTH - 1e-3, -VIEW_HALF_WIDTH + 1e-3},
        {"finger dragged far past the edge",
         Line(10, "\"finger\": 0, \"phase\": \"down\", \"x\": 270, \"y\": 100") +
             Line(12, "\"finger\": 0, \"phase\": \"move\", \"x\": 330, \"y\": 100") +
             Line(14, "\"finger\": 0, \"phase\": \"move\", \"x\": 5000, \"y\": 100"),
         VIEW_HALF_WIDTH - 1e-3, VIEW_HALF_WIDTH + 1e-3},
        {"stick in its dead zone", Stick(10, 0.2), -1e-3, 1e-3},
        // Half way past the dead zone for a tenth of a second: half the keys' speed, 0.075 widths.
        {"stick leaning", Stick(10, 0.625) + Stick(16, 0.0), 0.99 * 0.075 * 2 * VIEW_HALF_WIDTH,
         1.01 * 0.075 * 2 * VIEW_HALF_WIDTH},
    };
    for (const Case& c : cases) {
        const GameRun run = Play("--stage 1 --frames 130 --seed 1", "band", "", c.input);
        ASSERT_EQ(run.status, 0) << c.name << run.stderrText;
        const double x = HeadX(run);
        EXPECT_GE(x, c.low) << c.name;
        EXPECT_LE(x, c.high) << c.name;
    }
}

// (Escape and P are tested with the stage's keys.)
TEST(Controls, ThePadsStartOrEastButtonPausesAndResumes) {
    const std::string input = Press(60, "start") + Button(80, "dpright", true) + Press(100, "b");
    const GameRun run = Play("--stage 1 --frames 110 --seed 1", "pause", "", input);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    std::vector<std::pair<std::string, int>> seen;
    for (const auto& e : run.events) {
        const std::string kind = e.value("event", "");
        if (kind == "pause" || kind == "resume") seen.emplace_back(kind, e["frame"].get<int>());
    }
    const std::vector<std::pair<std::string, int>> expected = {{"pause", 60}, {"resume", 100}};
    EXPECT_EQ(seen, expected);
    // The D-pad held while paused moved nothing until play went on: ten frames at 1.5 widths a
    // second (a frame either way).
    const double frame = 1.5 * 2 * VIEW_HALF_WIDTH / 60.0;
    EXPECT_NEAR(HeadX(run), 10 * frame, 1.01 * frame);
}

// From the title to a cleared stage on one device: the focus starts on the title's start
// button and in the stage select on the stage to play next; the built-in player then plays on
// the same device, never touching the screen.
TEST(Controls, AStageIsClearedWithTheKeyboardAloneAndWithAPadAlone) {
    struct Case {
        const char* device;
        std::string input;  // the help picture, the start button, the first stage
    };
    const Case cases[] = {
        {"keys", Tap(30, "Return") + Tap(50, "Space") + Tap(100, "Keypad Enter")},
        {"pad", Press(30, "a") + Press(50, "a") + Press(100, "a")},
    };
    for (const Case& c : cases) {
        const GameRun run =
            Play(std::string("--autoplay-input ") + c.device + " --seconds 40 --seed 1", c.device, "", c.input);
        ASSERT_EQ(run.status, 0) << c.device << run.stderrText;
        ASSERT_EQ(run.Of("game_start").size(), 1u) << c.device;
        EXPECT_EQ(run.Of("game_start")[0]["stage"], 1) << c.device;
        const auto ends = run.Of("game_end");
        ASSERT_EQ(ends.size(), 1u) << c.device;
        EXPECT_TRUE(ends[0]["cleared"].get<bool>()) << c.device;
        const nlohmann::json* player = nullptr;
        for (const auto& scene : run.dump["scenes"])
            player = player ? player : test::FindNamed(scene["objects"], "AutoPlayer");
        ASSERT_NE(player, nullptr);
        EXPECT_NE(player->dump().find(std::string("\"device\":\"") + c.device + "\""), std::string::npos) << c.device;
    }
}

// The clear and miss panels of a real run, where the watch button has an attempt to show and
// the skip button a video ready: the arrow keys reach every button, and Enter on the watch
// button plays the attempt back (Escape skips it).
TEST(Controls, TheArrowKeysReachEveryButtonOfTheClearAndMissPanels) {
    struct Case {
        const char* name;
        const char* args;
        int walkFrom;  // once the panel is up and its buttons enabled
        std::set<std::string> buttons;
    };
    const Case cases[] = {
        {"miss", "--stage 1 --seed 1", 400,
         {"RetryButton", "WatchButton", "SkipButton", "ShareButton", "ToTitleButton", "ToStageSelectButton"}},
        {"clear", "--stage 1 --seed 1 --autoplay", 1100,
         {"NextButton", "WatchButton", "ShareButton", "ToTitleButton", "ToStageSelectButton"}},
    };
    // Round the panel both ways along both rows, whatever their order; a key every 5 frames.
    const char* walk[] = {"Down", "Left", "Right", "Right", "Up",    "Left",  "Left", "Down",
                          "Down", "Right", "Right", "Up",  "Up",    "Left",  "Left", "Right"};
    const auto keys = [&](const Case& c, size_t count) {
        std::string input;
        for (size_t i = 0; i < count; ++i) input += Tap(c.walkFrom + 5 * static_cast<int>(i + 1), walk[i]);
        return input;
    };
    constexpr size_t WALK = sizeof walk / sizeof walk[0];
    for (const Case& c : cases) {
        const int end = c.walkFrom + 5 * static_cast<int>(WALK + 1);
        const GameRun round = Play(std::string(c.args) + " --frames " + std::to_string(end), c.name, "", keys(c, WALK));
        ASSERT_EQ(round.status, 0) << c.name << round.stderrText;
        std::set<std::string> focused;
        size_t toWatch = 0;  // the keys that first took the focus to the watch button
        for (const auto& e : round.Of("focus")) {
            const int frame = e["frame"].get<int>();
            if (frame <= c.walkFrom) continue;
            focused.insert(e["object"].get<std::string>());
            if (!toWatch && e["object"] == "WatchButton") toWatch = static_cast<size_t>((frame - c.walkFrom) / 5);
        }
        EXPECT_EQ(focused, c.buttons) << c.name;
        ASSERT_GT(toWatch, 0u) << c.name;

        // The same keys up to the watch button, then Enter on it.
        const int watch = c.walkFrom + 5 * static_cast<int>(toWatch + 1);
        const GameRun run = Play(std::string(c.args) + " --frames " + std::to_string(watch + 80), c.name, "",
                                 keys(c, toWatch) + Tap(watch, "Return") + Tap(watch + 60, "Escape"));
        ASSERT_EQ(run.status, 0) << c.name << run.stderrText;
        const auto watched = run.Of("replay_watched");
        ASSERT_EQ(watched.size(), 1u) << c.name << ": the watch button played the attempt";
        EXPECT_EQ(watched[0]["frame"].get<int>(), watch + 60) << c.name;
    }
}

// The first key on the title closes its help picture and shows the focus: on the play button from
// the first frame it is seen in, never first on a button beside the picture.
TEST(Controls, TheTitlesFirstKeyShowsTheFocusOnThePlayButton) {
    for (const char* key : {"Return", "Escape"}) {
        const GameRun run = Play("--scene Title --frames 45", std::string("title-key-") + key, "", Tap(40, key));
        ASSERT_EQ(run.status, 0) << run.stderrText;
        const auto focus = run.Of("focus");
        ASSERT_FALSE(focus.empty()) << key;
        EXPECT_EQ(focus[0]["frame"].get<int>(), 40) << key;
        EXPECT_EQ(focus[0]["object"], "StartButton") << key;
        EXPECT_EQ(focus.size(), 1u) << key << ": it stays there";
    }
}

TEST(Controls, BackGoesFromTheStageSelectToTheTitle) {
    const std::string input = Tap(30, "Return") + Tap(50, "Return") + Press(100, "b");
    const GameRun run = Play("--frames 160", "back", "", input);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    std::vector<std::string> scenes;
    for (const auto& e : run.Of("scene_loaded")) scenes.push_back(e["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Title", "StageSelect", "Title"}));
}

// A pad made of SDL's virtual joystick: its presses come through SDL's device events, as a real
// pad's do, all the way from the title to play.
TEST(Controls, AVirtualPadPlaysThroughSdlsDeviceEvents) {
    const std::string dir = ::testing::TempDir() + "/wigdrop-virtual-pad-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string script = dir + "/pad.jsonl";
    // The help picture, the start button, the first stage, its help; the stick right; unplugged
    // while still leaning, the head stops where it was.
    std::ofstream(script) << Press(30, "a") + Press(50, "a") + Press(100, "a") + Press(140, "a") + Stick(160, 1.0) +
                                 Line(166, "\"pad\": \"unplug\"");
    const std::string recording = dir + "/pad.rec";
    const GameRun run = Play("--virtual-pad " + script + " --frames 200 --record " + recording, "vpad");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    ASSERT_EQ(run.Of("game_start").size(), 1u);
    const double frame = 1.5 * 2 * VIEW_HALF_WIDTH / 60.0;
    EXPECT_NEAR(HeadX(run), 6 * frame, 1.01 * frame);

    // A recording holds what the pad did, so the replay plays the same without any pad.
    const GameRun replay = Play("--replay " + recording, "vpad-replay");
    EXPECT_EQ(replay.status, 0) << replay.stderrText;
    EXPECT_EQ(HeadX(replay), HeadX(run));
    std::filesystem::remove_all(dir);
}

// A real pointer on a real window that has lost the focus to another (pause in background off,
// so the stage plays on): the click that brings the focus back presses at once, so dragging on
// from it moves the head, as on a desktop where a click on the game raises it.
TEST(Controls, TheClickThatGivesTheWindowFocusStartsADrag) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1 && command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xvfb-run or xdotool";
    const std::filesystem::path dir = ::testing::TempDir() + "/wigdrop-focus-click-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "config");
    std::ofstream(dir / "config" / "settings.json") << R"({"pauseOnFocusLoss": false})";
    std::ofstream(dir / "click.sh") << R"(bin="$1"; dir="$2"
"$bin" --stage 1 --seconds 5 --seed 5 --screen 540x960 --config "$dir/config" --prefs "$dir/prefs" --record "$dir/run.rec" --events "$dir/events.jsonl" 2> "$dir/stderr" &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name wigdrop | head -1)
for i in $(seq 100); do grep -q game_start "$dir/events.jsonl" 2> /dev/null && break; sleep 0.1; done
root=$(xdotool search --maxdepth 0 --name '' | head -1)
xdotool windowfocus "$root"
xdotool mousemove --window "$win" 270 810
sleep 0.3
# The focus comes back with the press, as a window manager gives it on a click.
xdotool windowfocus "$win" mousedown 1
for x in $(seq 280 10 450); do xdotool mousemove --window "$win" $x 810; sleep 0.02; done
xdotool mouseup 1
wait $pid
)";
    const std::string cmd = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1200x1400x24' bash " +
                            (dir / "click.sh").string() + " " + WIGDROP_BIN + " " + dir.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream rec(dir / "run.rec");
    int frames = 0, down = 0, up = 0;
    bool lost = false, regained = false;
    for (std::string line; std::getline(rec, line); ++frames) {
        lost = lost || line.find(R"("focus_lost")") != std::string::npos;
        regained = regained || (lost && line.find(R"("focus_gained")") != std::string::npos);
        if (!down && line.find(R"("phase":"down")") != std::string::npos) down = frames;
        if (!up && line.find(R"("phase":"up")") != std::string::npos) up = frames;
    }
    ASSERT_TRUE(lost && regained) << "the window lost the focus and got it back";
    ASSERT_GT(down, 0) << "the press that gave the focus reached the game";
    ASSERT_GT(up, down);
    // Where the head was once the drag had ended, played back headless.
    const GameRun replay = Play("--replay " + (dir / "run.rec").string() + " --frames " + std::to_string(up + 1), "focus-click");
    ASSERT_EQ(replay.status, 0) << replay.stderrText;
    EXPECT_GT(HeadX(replay), 0.3) << "the drag moved the head right";
    std::filesystem::remove_all(dir);
}

TEST(Controls, BadControllerLinesStopTheRunWithFileLineAndReason) {
    const GameRun run = Play("--frames 5", "badpad", "", Press(1, "a") + Line(2, "\"axis\": \"leftx\", \"value\": 2"));
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.stderrText.find("input.jsonl:3:"), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("from -1 to 1"), std::string::npos) << run.stderrText;

    const std::string script = ::testing::TempDir() + "/wigdrop-bad-pad-" + std::to_string(::getpid()) + ".jsonl";
    std::ofstream(script) << "# a pad\n" << Line(1, "\"pad\": \"shake\"");
    const GameRun pad = Play("--frames 5 --virtual-pad " + script, "badvpad");
    EXPECT_NE(pad.status, 0);
    EXPECT_NE(pad.stderrText.find(script + ":2: \"pad\" is plug or unplug"), std::string::npos) << pad.stderrText;
    std::filesystem::remove(script);
}

} // namespace
