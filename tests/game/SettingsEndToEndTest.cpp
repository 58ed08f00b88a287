// The desktop settings through the real game: changed in the settings window, kept by the next
// run, read back after a damaged file without touching the records, and the texts of a scene in
// the chosen language.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/game/GameRun.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using test::GameRun;
using test::Play;

// The process id keeps test processes running side by side apart, and the name does so for tests
// within one process. Anything left from an earlier run under the same id is removed first, so
// each test starts with an empty folder.
fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-settings-e2e-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

json ReadSettings(const fs::path& config) {
    std::ifstream in(config / "settings.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value instead of a
    // throw. Callers can then check is_object(), which is false for it.
    return json::parse(in, nullptr, false);
}

// The first label at `path` ("Name" or "Parent/Name") in the dump: {"text": as set, "shown": as
// drawn}.
json Label(const GameRun& run, const std::string& path) {
    const size_t slash = path.find('/');
    for (const auto& scene : run.dump["scenes"]) {
        const json* o = test::FindNamed(scene["objects"], path.substr(0, slash));
        // Without a slash the whole path was the name and this step is skipped. With one, the
        // second part is searched only beneath the first object in the scene that matches the
        // parent, so "MusicSlider/Value" and "EffectsSlider/Value" stay distinct.
        if (o && slash != std::string::npos) o = test::FindNamed((*o)["children"], path.substr(slash + 1));
        if (o) {
            for (const auto& c : (*o)["components"]) {
                // A dump entry without "shown" counts as drawn exactly as set.
                if (c.value("type", "") == "UILabel") return {{"text", c["text"]}, {"shown", c.value("shown", c["text"])}};
            }
        }
    }
    // An absent label gives a null value. Indexing that with "shown" gives null again, so a
    // comparison with a text fails as an ordinary expectation rather than throwing.
    return {};
}

// A tap at screen pixels (from the bottom left) on `frame`, at 540 x 960.
std::string Tap(int frame, int x, int y) {
    // The press and the release fall in consecutive frames, so taps in one script need frames at
    // least two apart to stay separate.
    std::ostringstream s;
    s << R"({"frame": )" << frame << R"(, "finger": 0, "phase": "down", "x": )" << x << R"(, "y": )" << y << "}\n"
      << R"({"frame": )" << frame + 1 << R"(, "finger": 0, "phase": "up", "x": )" << x << R"(, "y": )" << y << "}\n";
    return s.str();
}

TEST(SettingsEndToEnd, ChangesMadeInTheSettingsWindowAreKeptByTheNextRun) {
    const fs::path config = Scratch("roundtrip");
    const std::string args = "--screen 540x960 --config " + config.string();
    // Past the help picture, open the settings, then: the music slider at 30 %, the effects
    // slider at about 70 %, reduced motion on, and the language from "System" to English to
    // Chinese.
    const std::string input = Tap(20, 270, 480) + Tap(40, 460, 85) + Tap(70, 196, 671) + Tap(75, 350, 586) +
                              Tap(80, 405, 261) + Tap(90, 405, 202) + Tap(100, 405, 202);
    // The last tap is released at frame 101; the remaining frames let the new language reach the
    // labels before the dump is taken.
    const GameRun first = Play(args + " --frames 130", "roundtrip-1", "", input);
    ASSERT_EQ(first.status, 0) << first.stderrText;
    EXPECT_EQ(Label(first, "ReducedMotionButton/Value")["shown"], "开") << "the window itself changed language at once";
    EXPECT_EQ(Label(first, "RecordLabel")["shown"], "最佳 0") << "and so did a text the code filled in";
    // The label keeps the English text it was given and translation happens only in what is drawn,
    // which is why "text" and "shown" differ here.
    EXPECT_EQ(Label(first, "RecordLabel")["text"], "Best 0");
    const json saved = ReadSettings(config);
    ASSERT_TRUE(saved.is_object());
    // The fallback of -1 lies outside both tolerances, so a key that was never saved fails too.
    // The tolerances absorb the rounding of a tap's pixel position to a slider value.
    EXPECT_NEAR(saved.value("musicVolume", -1), 30, 2);
    EXPECT_NEAR(saved.value("effectsVolume", -1), 72, 3);
    EXPECT_EQ(saved.value("reducedMotion", false), true);
    EXPECT_EQ(saved.value("language", ""), "zh_CN");

    // The next run, its settings window opened again.
    const GameRun second = Play(args + " --frames 70", "roundtrip-2", "", Tap(20, 270, 480) + Tap(40, 460, 85));
    ASSERT_EQ(second.status, 0) << second.stderrText;
    EXPECT_EQ(Label(second, "Tap")["shown"], "点击开始");
    // Compared with the saved number, not with 30, since the first run only had to land near it.
    EXPECT_EQ(Label(second, "MusicSlider/Value")["text"], std::to_string(saved.value("musicVolume", -1)));
    EXPECT_EQ(Label(second, "EffectsSlider/Value")["text"], std::to_string(saved.value("effectsVolume", -1)));
    EXPECT_EQ(Label(second, "ReducedMotionButton/Value")["shown"], "开");
    EXPECT_EQ(ReadSettings(config), saved) << "read back as written, and nothing changed it";
    EXPECT_EQ(second.stderrText.find("settings: "), std::string::npos) << second.stderrText;
    fs::remove_all(config);
}

TEST(SettingsEndToEnd, ADamagedFileGivesOneMessageAndTheDefaultsAndLeavesTheRecordsAlone) {
    const fs::path config = Scratch("damaged");
    const fs::path prefs = config / "prefs";
    // The preferences tool is expected in the same folder as the game binary.
    const std::string tool = (fs::path(WIGDROP_BIN).parent_path() / "wigdrop-prefs").string();
    // The record is stored before the game starts, and the same prefs folder is passed to Play
    // below, so the run has something to lose if damaged settings also reset the records.
    ASSERT_EQ(std::system((tool + " --prefs " + prefs.string() + " set-string HIGH_SCORE_KEY 12 > /dev/null").c_str()), 0);
    // The JSON breaks off before the volume's value. The language ahead of the break is readable
    // Chinese on purpose: the English label expected below shows that no half-read setting was
    // applied. The temporary stream closes at the end of the statement, so the text is on disk
    // before the game starts.
    std::ofstream(config / "settings.json") << R"({"language": "zh_CN", "musicVolume": )";
    const GameRun run = Play("--config " + config.string() + " --frames 40", "damaged", prefs.string(), Tap(20, 270, 480));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    size_t messages = 0;
    for (size_t at = run.stderrText.find("settings: "); at != std::string::npos; at = run.stderrText.find("settings: ", at + 1))
        ++messages;
    EXPECT_EQ(messages, 1u) << run.stderrText;
    EXPECT_EQ(Label(run, "RecordLabel")["shown"], "Best 12") << "the records are read as before, in English";
    EXPECT_TRUE(fs::exists(config / "settings.json.damaged"));
    const fs::path listing = config / "listing.txt";
    // std::system returns only a status, so the listing goes through a file to be read back.
    ASSERT_EQ(std::system((tool + " --prefs " + prefs.string() + " list > " + listing.string()).c_str()), 0);
    std::ifstream in(listing);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("HIGH_SCORE_KEY\tstring\t12"), std::string::npos) << text.str();
    fs::remove_all(config);
}

TEST(SettingsEndToEnd, AStageInChineseUsesTheChineseTexts) {
    struct Case {
        const char* language;
        const char* stageLabel;
        const char* title;
    };
    // Each language gets its own config folder, and a settings file holding nothing but that one
    // key, so neither case sees what the other run saved.
    for (const Case& c : {Case{"zh_CN", "关卡01", "接住假发！"}, Case{"en", "Stage 01", "Catch the wig!"}}) {
        const fs::path config = Scratch(std::string("stage-") + c.language);
        std::ofstream(config / "settings.json") << R"({"language": ")" << c.language << R"("})";
        const GameRun run = Play("--config " + config.string() + " --stage 1 --frames 30", std::string("stage-") + c.language);
        ASSERT_EQ(run.status, 0) << run.stderrText;
        EXPECT_EQ(Label(run, "StageLabel")["shown"], c.stageLabel) << c.language;
        EXPECT_EQ(Label(run, "StageTitle")["shown"], c.title) << c.language;
        fs::remove_all(config);
    }
}

// Presses a key on one frame and releases it on the next, as Tap does for a finger.
std::string Key(int frame, const char* key) {
    std::ostringstream s;
    s << R"({"frame": )" << frame << R"(, "key": ")" << key << R"(", "phase": "down"})" << "\n"
      << R"({"frame": )" << frame + 1 << R"(, "key": ")" << key << R"(", "phase": "up"})" << "\n";
    return s.str();
}

// From the pause panel: the settings window opens over it, Escape closes the window and leaves
// the game paused, and only the next Escape resumes.
TEST(SettingsEndToEnd, EscapeClosesTheSettingsWindowBeforeItResumesTheGame) {
    // Escape pauses at 60, the tap at 90 opens the settings, and the Escapes at 120 and 150 should
    // close the window and then resume. The same script is played twice: cut at 120 frames to see
    // the window open, then for 180 frames to collect the events of the whole sequence.
    const std::string input = Key(60, "Escape") + Tap(90, 430, 615) + Key(120, "Escape") + Key(150, "Escape");
    const GameRun run = Play("--screen 540x960 --stage 1 --frames 120", "escape-open", "", input);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const json* panel = nullptr;
    for (const auto& scene : run.dump["scenes"]) {
        if (!panel) panel = test::FindNamed(scene["objects"], "SettingsPanel");
    }
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->value("active", false)) << "the pause panel's settings button opened the window";

    const GameRun closed = Play("--screen 540x960 --stage 1 --frames 180", "escape", "", input);
    ASSERT_EQ(closed.status, 0) << closed.stderrText;
    ASSERT_EQ(closed.Of("pause").size(), 1u);
    const auto resumes = closed.Of("resume");
    ASSERT_EQ(resumes.size(), 1u) << "the first Escape over the window only closed it";
    // A resume caused by the Escape at 120 would carry an earlier frame, so the bound ties it to
    // the last key press. A missing frame reads as 0 and fails.
    EXPECT_GE(resumes[0].value("frame", 0), 150);
}

// A window (SDL's display-less driver stands in for a desktop) comes back where and as large as
// it was left, and a first run records where it was.
TEST(SettingsEndToEnd, TheWindowComesBackWhereItWasLeft) {
    const fs::path config = Scratch("window");
    // Runs the binary through the shell, not through Play, so that the SDL driver can be set for
    // this command. The same command is used twice, and both runs share one config folder.
    const std::string run = "SDL_VIDEODRIVER=dummy " + std::string(WIGDROP_BIN) + " --frames 5 --prefs " +
                            (config / "prefs").string() + " --config " + config.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(run.c_str()), 0);
    const json first = ReadSettings(config);
    ASSERT_TRUE(first.is_object()) << "a new window's place is recorded";
    EXPECT_GT(first["window"].value("width", 0), 0);
    EXPECT_TRUE(first["window"].contains("x"));

    const json place = {{"width", 400}, {"height", 700}, {"fullscreen", false}, {"x", 30}, {"y", 40}};
    // Replaces the whole file, so the place read back below can only come from these values.
    std::ofstream(config / "settings.json") << json{{"window", place}}.dump();
    ASSERT_EQ(std::system(run.c_str()), 0);
    const json second = ReadSettings(config);
    // All five keys must match exactly; a position shifted by even one pixel between loading and
    // saving would fail.
    EXPECT_EQ(second.value("window", json()), place) << second.dump();

    // Fullscreen comes back too, and the windowed size stays what the window had.
    json full = place;
    // Only the flag changes. Width and height stay 400 x 700, so a run that saved the display's
    // size in their place would fail the comparison below.
    full["fullscreen"] = true;
    std::ofstream(config / "settings.json") << json{{"window", full}}.dump();
    const fs::path shot = config / "shot.png";
    const std::string shotRun = "SDL_VIDEODRIVER=dummy " + std::string(WIGDROP_BIN) + " --frames 5 --prefs " +
                                (config / "prefs").string() + " --config " + config.string() + " --screenshot " +
                                shot.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(shotRun.c_str()), 0);
    EXPECT_EQ(ReadSettings(config).value("window", json()), full);
    std::ifstream png(shot, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type, 4 bytes each,
    // then width and height. The height is therefore in bytes 20 to 23, highest byte first: 0, 0,
    // 3, 192 gives 3 * 256 + 192 = 960. The zeroed buffer makes an unreadable screenshot give
    // height 0, which fails the check.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    const int height = header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23];
    EXPECT_GT(height, 700) << "the game fills the display, not the 400 x 700 window";
    fs::remove_all(config);
}

} // namespace
