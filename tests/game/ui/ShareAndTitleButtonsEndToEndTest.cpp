// The real game headless: sharing a clear, the title's more-apps badge and ad button, the game
// scene's banner frames on tall screens, and the leaderboard filling as stages are cleared.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/prefs/PrefStore.h"
#include "src/data/SettingDataManager.h"
#include "src/native/DesktopLeaderboard.h"
#include "tests/game/GameRun.h"

namespace fs = std::filesystem;

namespace {

// 540 × 960: UI units are 540 / 640 pixels, from the centre, y up; the UI is 1137.8 units tall.
constexpr double UI_TO_PIXELS = 540.0 / 640.0;
// Half of 960 pixels in UI units: 960 / 0.84375 / 2 is about 568.9. A button 290 units below the
// top edge therefore has UI y 278.9.
constexpr double UI_HALF_HEIGHT = 960.0 / UI_TO_PIXELS / 2;
// The cast drops the fraction towards zero, so a point lands up to a pixel nearer the centre:
// ScreenX(-250) turns -210.9 into -210 and gives 60.
int ScreenX(double uiX) { return 270 + static_cast<int>(uiX * UI_TO_PIXELS); }
int ScreenY(double uiY) { return 480 + static_cast<int>(uiY * UI_TO_PIXELS); }

// Builds two lines of input, finger down at the frame and up two frames later at the same point.
// Both end in a newline, so the result can be joined to other input.
std::string Tap(int frame, int x, int y) {
    const std::string at = ", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}\n";
    return "{\"frame\": " + std::to_string(frame) + ", \"finger\": 0, \"phase\": \"down\"" + at +
           "{\"frame\": " + std::to_string(frame + 2) + ", \"finger\": 0, \"phase\": \"up\"" + at;
}

// Searches the dumped scenes in order and returns the first match, or null when no scene has the
// name. Keep the run alive while the result is in use, since it refers to the run's dump.
const nlohmann::json* Named(const test::GameRun& run, const std::string& name) {
    for (const auto& scene : run.dump["scenes"]) {
        if (const nlohmann::json* o = test::FindNamed(scene["objects"], name)) return o;
    }
    return nullptr;
}

// Each test gets its own data folder, which its game runs share. What one run stores is what the
// next run in the same test starts with, unless the test deletes the folder in between.
class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running in parallel out of each other's
        // folders.
        _prefs = fs::temp_directory_path() / ("wigdrop-buttons-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_prefs);
    }
    void TearDown() override { fs::remove_all(_prefs); }

    test::GameRun Play(const std::string& args, const std::string& tag, const std::string& input = "") {
        return test::Play(args, tag, _prefs.string(), input);
    }
    // Writes the stored view time as a real run would find it: now minus a fraction of days in
    // ticks, keeping the same kind, as the decimal text of its binary form. Call it before Play.
    // It returns void because ASSERT_TRUE needs that.
    void StoreLastView(double daysAgo) {
        const engine::DateTime now = engine::DateTime::Now();
        const auto ticks = static_cast<std::int64_t>(daysAgo * engine::DateTime::TICKS_PER_DAY);
        const engine::DateTime then(now.Ticks() - ticks, now.GetKind());
        engine::PrefStore store(_prefs);
        store.SetString(SettingDataManager::LAST_VIEW_DATA_MOVE_APPS_KEY, std::to_string(then.ToBinary()));
        ASSERT_TRUE(store.Flush());
    }
    // Collects the kept pictures by prefix and extension. Screenshot.png lies outside the pattern,
    // so the picture handed to the share call is not counted. The folder must exist, or the
    // iterator throws.
    std::vector<fs::path> SavedPictures() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(_prefs)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("wigdrop-") && e.path().extension() == ".png") out.push_back(e.path());
        }
        return out;
    }

    fs::path _prefs;
};

} // namespace

// Two runs with the same stage and seed: the first finds the frame of the clear, the second
// repeats it with a tap timed from that frame.
TEST_F(Buttons, SharingAClearSendsItsTextAndKeepsAPictureInTheDataFolder) {
    const std::string args = "--stage 1 --autoplay --seed 3 --seconds ";
    const test::GameRun clear = Play(args + "20", "clear");
    ASSERT_EQ(clear.Of("result").size(), 1u) << clear.stderrText;
    ASSERT_EQ(clear.Of("result")[0]["cleared"], true);
    const int shown = clear.Of("result")[0]["frame"];
    // The first run's saved data would otherwise carry over, and the second run would not start
    // from the same state.
    fs::remove_all(_prefs);

    // Forty frames after the result leave the panel time to come up. The tap lands at pixel (464,
    // 185).
    const test::GameRun run = Play(args + "20", "share", Tap(shown + 40, ScreenX(230), ScreenY(-350)));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    nlohmann::json share;
    for (const auto& call : run.Of("native_call")) {
        if (call["method"] == "launchTwitterWithImage") share = call;
    }
    // Still null when no call matched, so a missing share stops the test before its arguments are
    // read.
    ASSERT_FALSE(share.is_null());
    const std::string text = share["args"][0];
    EXPECT_TRUE(text.starts_with("【ステージ1】\nカツラのセッティング完了！！")) << text;
    EXPECT_EQ(share["args"][1], (_prefs / "Screenshot.png").string());

    const auto pictures = SavedPictures();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(pictures[0].filename().string().ends_with("-stage1.png")) << pictures[0];
    EXPECT_GT(fs::file_size(pictures[0]), 1000u) << "a real picture of the clear";
    const auto saved = run.Of("share_saved");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["path"], pictures[0].string());
    EXPECT_TRUE(run.Of("error").empty());
}

TEST_F(Buttons, TheMoreAppsBadgeShowsAfterTenWholeDaysAndAPressRecordsToday) {
    struct Case {
        double daysAgo;
        bool badge;
    };
    // The cases sit 0.01 day, about 14 minutes, on either side of ten days, which leaves room for
    // the time the run itself takes.
    for (const Case c : {Case{10.01, true}, Case{9.99, false}}) {
        SCOPED_TRACE(c.daysAgo);
        StoreLastView(c.daysAgo);
        const test::GameRun run = Play("--frames 20", "badge");
        ASSERT_EQ(run.status, 0) << run.stderrText;
        const nlohmann::json* badge = Named(run, "NewBadge");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ((*badge)["active"], c.badge);
    }

    // Thirty days puts the badge up at the start, so finding it inactive at the end of this run is
    // the effect of the press at frame 30.
    StoreLastView(30);
    const int y = ScreenY(UI_HALF_HEIGHT - 290);
    const test::GameRun run = Play("--frames 60", "press", Tap(30, ScreenX(-250), y));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ((*Named(run, "NewBadge"))["active"], false);
    bool asked = false;
    for (const auto& call : run.Of("native_call")) asked = asked || call["method"] == "showMoreApps";
    EXPECT_TRUE(asked);
    // Nothing is stored by the test here. Had the press not saved a new time, the value from
    // thirty days ago would bring the badge back.
    const test::GameRun again = Play("--frames 20", "again");
    EXPECT_EQ((*Named(again, "NewBadge"))["active"], false) << "the press was recorded as today";
}

TEST_F(Buttons, TheTitlesAdButtonReachesTheNativeSideAndItsCloseComesBack) {
    const test::GameRun run = Play("--frames 90", "ad", Tap(30, ScreenX(250), ScreenY(UI_HALF_HEIGHT - 290)));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    // Starts at -1 so that a call which never happens fails the check below.
    int asked = -1;
    for (const auto& call : run.Of("native_call")) {
        if (call["method"] == "showInterstitial") asked = call["frame"];
    }
    ASSERT_GT(asked, 0);
    int closed = -1;
    for (const auto& cb : run.Of("native_callback")) {
        if (cb["method"] == "FinishInterstial") closed = cb["frame"];
    }
    // Strictly later: the close has to arrive in a frame after the request. A callback that never
    // came leaves -1 and fails here too.
    EXPECT_GT(closed, asked);
}

TEST_F(Buttons, OnVeryTallScreensTheBannerFramesSitHigher) {
    // Each frame's offset from its own screen edge, in UI units.
    auto offsets = [&](int height, const std::string& tag) {
        const test::GameRun run = Play("--stage 1 --frames 10 --screen 1080x" + std::to_string(height), tag);
        EXPECT_EQ(run.status, 0) << run.stderrText;
        // The width is fixed at 640 UI units, so the half height follows from the shape of the
        // screen: 568.9 for 1920 and 693.3 for 2340.
        const double half = height * 640.0 / 1080.0 / 2;
        const nlohmann::json* top = Named(run, "TopBanner");
        const nlohmann::json* bottom = Named(run, "BotBanner");
        if (!top || !bottom) {
            // ASSERT macros cannot be used in a lambda that returns a value, so the failure is
            // recorded and zeros stand in for the offsets.
            ADD_FAILURE() << "no banner frames";
            return std::pair{0.0, 0.0};
        }
        // With y up, the top edge is at +half and the bottom edge at -half. Zero means flush and a
        // positive offset means higher, for both frames.
        return std::pair{(*top)["localPosition"][1].get<double>() - half, (*bottom)["localPosition"][1].get<double>() + half};
    };
    const auto standard = offsets(1920, "standard");
    const auto tall = offsets(2340, "tall");
    EXPECT_NEAR(standard.first, 0.0, 0.5) << "flush with the top edge";
    EXPECT_NEAR(standard.second, 0.0, 0.5) << "flush with the bottom edge";
    // Comparing with the standard screen isolates the lift itself: 60 units for the top frame and
    // 50 for the bottom one.
    EXPECT_NEAR(tall.first - standard.first, 60.0, 0.5);
    EXPECT_NEAR(tall.second - standard.second, 50.0, 0.5);
}

TEST_F(Buttons, ClearingStagesFillsTheLeaderboardWithTheBestStage) {
    // The order matters: stage 2 after stage 1 is a new best each time, in the same data folder,
    // which is why two entries are expected below.
    for (const int stage : {1, 2}) {
        const test::GameRun run = Play("--stage " + std::to_string(stage) + " --autoplay --seed 3 --seconds 25",
                                       "stage" + std::to_string(stage));
        ASSERT_EQ(run.Of("result").size(), 1u) << run.stderrText;
        ASSERT_EQ(run.Of("result")[0]["cleared"], true) << "stage " << stage;
    }
    const auto boards = DesktopLeaderboard(_prefs).Load();
    ASSERT_EQ(boards.count(1), 1u);
    ASSERT_FALSE(boards.at(1).empty());
    EXPECT_EQ(boards.at(1).front().score, 2);
    EXPECT_EQ(boards.at(1).size(), 2u) << "each new best is reported once";
}
