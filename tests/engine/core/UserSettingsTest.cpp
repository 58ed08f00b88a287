/*
 * Runs the user settings against a folder of their own and reads them back as a new run would, by
 * resetting the services and naming the folder again. The tests cover the defaults, the delayed
 * write, files with some bad entries and files that cannot be read as settings at all. The fixture
 * collects the log messages, since a damaged file must give exactly one message and a good one
 * none.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/UserSettings.h"

using engine::UserSettings;

namespace {
namespace fs = std::filesystem;

class UserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs side by side apart, and the test name does the same for tests
        // within one run.
        dir = fs::temp_directory_path() / ("wigdrop-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // Set before the folder is named, so that messages from reading the file are caught too.
        // The lambda holds the fixture's address, so TearDown must take the sink away before the
        // fixture is destroyed.
        engine::Log::SetSink([this](engine::Log::Level, const std::string& m) { messages.push_back(m); });
        UserSettings::SetFolder(dir);
    }
    void TearDown() override {
        engine::Log::SetSink({});
        fs::remove_all(dir);
    }
    // What a new run reads.
    void Restart() {
        engine::Services::Reset();
        UserSettings::SetFolder(dir);
    }
    void Write(const std::string& text) {
        fs::create_directories(dir);
        std::ofstream(dir / UserSettings::FILE_NAME) << text;
    }
    std::string Read() const {
        std::ifstream in(dir / UserSettings::FILE_NAME);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    std::vector<std::string> messages;
};

TEST_F(UserSettingsTest, AFreshFolderGivesTheDefaultsAndWritesNothing) {
    EXPECT_EQ(UserSettings::MusicVolume(), 100);
    EXPECT_EQ(UserSettings::EffectsVolume(), 100);
    EXPECT_TRUE(UserSettings::PauseOnFocusLoss());
    EXPECT_FALSE(UserSettings::ReducedMotion());
    EXPECT_EQ(UserSettings::Language(), "system");
    EXPECT_EQ(UserSettings::Window(), UserSettings::WindowPlace{});
    // Saving with no change counts as success and does not even create the folder.
    EXPECT_TRUE(UserSettings::Save());
    EXPECT_FALSE(fs::exists(dir)) << "nothing changed, nothing written";
    EXPECT_TRUE(messages.empty());
}

TEST_F(UserSettingsTest, ChangesSurviveARestartAndAreWrittenAMomentAfterTheyWereMade) {
    int changes = 0;
    engine::Subscription counting = UserSettings::OnChanged().Add([&] { ++changes; });
    UserSettings::SetMusicVolume(35);
    // The same value again is no change and must give no notice.
    UserSettings::SetMusicVolume(35);
    UserSettings::SetEffectsVolume(140);
    UserSettings::SetReducedMotion(true);
    UserSettings::SetPauseOnFocusLoss(false);
    EXPECT_TRUE(UserSettings::SetLanguage("zh_CN"));
    EXPECT_FALSE(UserSettings::SetLanguage("fr")) << "only the languages we have";
    UserSettings::WindowPlace place;
    place.width = 600;
    place.height = 1000;
    place.placed = true;
    place.x = -40;
    place.y = 25;
    place.fullscreen = true;
    UserSettings::SetWindow(place);
    // The five are music 35, reduced motion, pause on focus loss, language and window. The
    // repeated 35, the clamped 140 and the refused "fr" add nothing.
    EXPECT_EQ(changes, 5) << "one notice per real change (140 % is clamped to the 100 % it was)";
    EXPECT_EQ(UserSettings::EffectsVolume(), 100) << "clamped";

    // The caller supplies the clock, so the test need not wait: counted from the update at 10.0,
    // half of SAVE_DELAY leaves the file unwritten and the full delay writes it.
    UserSettings::Update(10.0);
    UserSettings::Update(10.0 + UserSettings::SAVE_DELAY / 2);
    EXPECT_FALSE(fs::exists(dir / UserSettings::FILE_NAME)) << "a slider being dragged is not written yet";
    UserSettings::Update(10.0 + UserSettings::SAVE_DELAY);
    EXPECT_FALSE(UserSettings::Dirty());
    const std::string text = Read();
    EXPECT_NE(text.find("\"musicVolume\": 35"), std::string::npos) << "readable by a person:\n" << text;
    counting.Reset();

    Restart();
    EXPECT_EQ(UserSettings::MusicVolume(), 35);
    EXPECT_EQ(UserSettings::EffectsVolume(), 100);
    EXPECT_TRUE(UserSettings::ReducedMotion());
    EXPECT_FALSE(UserSettings::PauseOnFocusLoss());
    EXPECT_EQ(UserSettings::Language(), "zh_CN");
    EXPECT_EQ(UserSettings::Window(), place);
    EXPECT_TRUE(messages.empty());
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename(), UserSettings::FILE_NAME) << "no temporary file is left behind";
}

// One damaged settings file: a label for failures, the file's text, and a part of the message it
// must cause.
struct Damage {
    const char* name;
    const char* text;
    const char* named;  // what the one message names
};

TEST_F(UserSettingsTest, DamagedEntriesKeepTheirDefaultsWithOneMessage) {
    // Each text also holds a good effectsVolume of 20, to show that one bad entry does not cost
    // its neighbours. In the first case two bad entries share a single message. The x of
    // 18446744073709551615 is 2^64-1, which a cast to a signed type would turn into -1, and
    // negative positions are otherwise valid, as the -40 above shows.
    const Damage cases[] = {
        {"wrong kinds", R"({"musicVolume": "loud", "reducedMotion": 1, "effectsVolume": 20})",
         "musicVolume (expected a whole number from 0 to 100), reducedMotion (expected true or false)"},
        {"out of range", R"({"musicVolume": 101, "effectsVolume": 20})", "musicVolume"},
        {"a number that would wrap round to -1",
         R"({"window": {"width": 400, "height": 700, "x": 18446744073709551615, "y": 5}, "effectsVolume": 20})",
         "window.x"},
        {"unknown entry", R"({"volume": 3, "effectsVolume": 20})", "volume (not a setting)"},
        {"unknown language", R"({"language": "fr", "effectsVolume": 20})", "language"},
        {"half a window", R"({"window": {"width": 600}, "effectsVolume": 20})", "width and height go together"},
        {"tiny window", R"({"window": {"width": 3, "height": 3, "x": 5, "y": 5}, "effectsVolume": 20})",
         "window.width"},
    };
    for (const Damage& c : cases) {
        Write(c.text);
        messages.clear();
        Restart();
        EXPECT_EQ(UserSettings::EffectsVolume(), 20) << c.name << ": the good entries are kept";
        EXPECT_EQ(UserSettings::MusicVolume(), 100) << c.name;
        EXPECT_FALSE(UserSettings::ReducedMotion()) << c.name;
        EXPECT_EQ(UserSettings::Language(), "system") << c.name;
        // The window is taken whole or not at all: in the wrap-round case a good width of 400 is
        // dropped because x is bad, and in the tiny case a good x and y go with the bad width.
        EXPECT_EQ(UserSettings::Window().width, 0) << c.name;
        EXPECT_FALSE(UserSettings::Window().placed) << c.name;
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_NE(messages[0].find(c.named), std::string::npos) << c.name << ": " << messages[0];
    }
}

TEST_F(UserSettingsTest, AFileThatIsNoSettingsIsKeptAsideAndTheDefaultsUsed) {
    // A cut-off object, valid JSON that is not an object, an empty file, and bytes that are not
    // JSON.
    for (const char* text : {"{\"musicVolume\": 3", "[1, 2]", "", "\xff\xfe"}) {
        // Cleared on each turn, so a damaged copy kept by the turn before cannot satisfy the check
        // below.
        fs::remove_all(dir);
        Write(text);
        messages.clear();
        Restart();
        EXPECT_EQ(UserSettings::MusicVolume(), 100) << text;
        ASSERT_EQ(messages.size(), 1u) << text;
        EXPECT_NE(messages[0].find("not a settings file"), std::string::npos) << messages[0];
        EXPECT_TRUE(fs::exists(dir / "settings.json.damaged")) << "a hand edit gone wrong is not lost";
        UserSettings::SetMusicVolume(50);
        EXPECT_TRUE(UserSettings::Save());
        Restart();
        EXPECT_EQ(UserSettings::MusicVolume(), 50) << "a good file is written in its place";
    }
}

} // namespace
