// The real game headless: a miss at stage 7, then the clear/miss panel's skip-by-video button
// with each reward-video outcome, and hidden for a stage cleared before.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "src/core/StageContent.h"
#include "tests/game/GameRun.h"

namespace {

// 540 × 960: UI units are 540 / 640 pixels, from the centre, y up.
int ScreenY(int uiY) { return 480 + static_cast<int>(uiY * 540.0 / 640.0); }
// -350 UI units are -295.3 pixels, cut to -295, so the skip button is pressed at y 185. Retry, at
// -200, comes out at 312.
const int SKIP_Y = ScreenY(-350);
const int RETRY_Y = ScreenY(-200);

// The head is dragged off to the left at once, so the wig misses it.
const std::string DRAG_AWAY =
    "{\"frame\": 5, \"finger\": 0, \"phase\": \"down\", \"x\": 270, \"y\": 300}\n"
    "{\"frame\": 6, \"finger\": 0, \"phase\": \"move\", \"x\": 120, \"y\": 300}\n"
    "{\"frame\": 7, \"finger\": 0, \"phase\": \"move\", \"x\": 0, \"y\": 300}\n"
    "{\"frame\": 8, \"finger\": 0, \"phase\": \"up\", \"x\": 0, \"y\": 300}\n";

// Both buttons are on the vertical centre line, so x stays at 270. The press lasts two frames, and
// the closing newline lets taps be appended to DRAG_AWAY and to each other.
std::string Tap(int frame, int y) {
    const std::string at = ", \"x\": 270, \"y\": " + std::to_string(y) + "}\n";
    return "{\"frame\": " + std::to_string(frame) + ", \"finger\": 0, \"phase\": \"down\"" + at +
           "{\"frame\": " + std::to_string(frame + 2) + ", \"finger\": 0, \"phase\": \"up\"" + at;
}

// The tests work in two steps. A run that just misses tells when the panel appears, then a second
// run with the same seed and drag adds taps timed from that frame. Both use the same data folder.
class SkipVideo : public ::testing::Test {
protected:
    void SetUp() override {
        _prefs =
            std::filesystem::temp_directory_path() / ("wigdrop-skip-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_prefs);
    }
    void TearDown() override { std::filesystem::remove_all(_prefs); }

    // Sets which stages count as cleared before the game starts: with 6 stored, stage 7 is still
    // new and its skip button can be offered. The number is kept as text.
    void StoreBest(int best) {
        engine::PrefStore store(_prefs);
        store.SetString("HIGH_SCORE_KEY", std::to_string(best));
        ASSERT_TRUE(store.Flush());
    }
    // Opens a new store on every call, so it reads what the finished run left on disk.
    std::string Best() const { return engine::PrefStore(_prefs).GetString("HIGH_SCORE_KEY"); }

    // The fixed seed makes runs repeatable, which the frame numbers carried from one run to the
    // next depend on. The outcome decides how a reward video ends: "success", "fail" or "never".
    test::GameRun Run(const std::string& outcome, const std::string& input, double seconds, const std::string& tag,
                      int stage = 7) {
        return test::Play("--stage " + std::to_string(stage) + " --seed 3 --ad-outcome " + outcome + " --seconds " +
                              std::to_string(seconds),
                          tag, _prefs.string(), input);
    }
    /// The frame the miss panel appears in, from a run that only misses. A late stage's wig may
    /// ride a head left at the side for a while before it slides off, so the run is long.
    int MissPanelFrame(const std::string& tag, int stage = 7) {
        // The "-miss" suffix keeps this run's tag apart from that of the run that follows.
        const test::GameRun run = Run("success", DRAG_AWAY, 16, tag + "-miss", stage);
        const auto results = run.Of("result");
        if (results.size() != 1 || results[0]["cleared"] != false) {
            ADD_FAILURE() << "stage " << stage << " was not missed";
            // Callers check for a frame above zero, so -1 stops them before they build taps from a
            // meaningless number.
            return -1;
        }
        return results[0]["frame"].get<int>();
    }
    // States come in the order they were logged, so an index stands for a step in the button's
    // life.
    static std::vector<std::string> ButtonStates(const test::GameRun& run) {
        std::vector<std::string> states;
        for (const auto& e : run.Of("skip_button")) states.push_back(e["state"]);
        return states;
    }

    std::filesystem::path _prefs;
};

TEST_F(SkipVideo, APaidOutVideoRecordsTheStageAndLoadsTheNextOne) {
    StoreBest(6);
    const int shown = MissPanelFrame("success");
    ASSERT_GT(shown, 0);
    // The tap waits forty frames after the miss so that the panel is up and the video has had time
    // to load.
    const test::GameRun run = Run("success", DRAG_AWAY + Tap(shown + 40, SKIP_Y), 20, "success");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    // Disabled while the video loads, enabled once the native side has one ready.
    ASSERT_GE(ButtonStates(run).size(), 2u);
    EXPECT_EQ(ButtonStates(run)[0], "disabled");
    EXPECT_EQ(ButtonStates(run)[1], "enabled");
    int ready = -1;
    for (const auto& e : run.Of("native_callback")) {
        // Videos may also finish loading before the panel is there. The first callback at or after
        // the miss is the one the button waits for.
        if (e["method"] == "FinishLoadRewardVideo" && e["frame"].get<int>() >= shown) {
            ready = e["frame"];
            break;
        }
    }
    // The button must be enabled in the very frame the callback arrives, not a later one.
    EXPECT_EQ(run.Of("skip_button")[1]["frame"].get<int>(), ready);

    const auto skips = run.Of("skip_video");
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(skips[0]["success"], true);
    EXPECT_EQ(Best(), "7");
    const auto starts = run.Of("game_start");
    // One start for the stage that was missed and one for stage 8, which the skip leads to.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["stage"], 8);
    EXPECT_TRUE(run.Of("error").empty());
}

TEST_F(SkipVideo, AFailedVideoChangesNothingAndRetryWorksAgain) {
    StoreBest(6);
    const int shown = MissPanelFrame("fail");
    ASSERT_GT(shown, 0);
    // The failing video gives up after a second; retry is pressed two seconds after the skip.
    const test::GameRun run = Run("fail", DRAG_AWAY + Tap(shown + 40, SKIP_Y) + Tap(shown + 160, RETRY_Y), 20, "fail");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto skips = run.Of("skip_video");
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(skips[0]["success"], false);
    EXPECT_EQ(Best(), "6");
    const auto starts = run.Of("game_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["stage"], 7);
    // A start later than the retry press shows that the press restarted stage 7, not the failing
    // video by itself.
    EXPECT_GT(starts[1]["frame"].get<int>(), shown + 160);
}

TEST_F(SkipVideo, WhileAVideoPlaysRetryIgnoresPresses) {
    StoreBest(6);
    const int shown = MissPanelFrame("playing");
    ASSERT_GT(shown, 0);
    const test::GameRun run =
        Run("never", DRAG_AWAY + Tap(shown + 40, SKIP_Y) + Tap(shown + 100, RETRY_Y), 16, "playing");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    // The single start is the original one. Retry is pressed 60 frames after the skip, while the
    // video has still not ended, and must not add a second.
    EXPECT_EQ(run.Of("game_start").size(), 1u);
    // With no outcome there is nothing to report, neither a success nor a failure.
    EXPECT_TRUE(run.Of("skip_video").empty());
}

TEST_F(SkipVideo, SkippingTheLastStageOpensTheEnding) {
    int last = 1;
    {
        // The stages this build's content has.
        engine::Runtime runtime(std::vector<std::string>{WIGDROP_TEST_DIR "/../content"});
        while (!StageContent::IsLastPlayable(last)) ++last;
    }
    // One below the last stage, so the last one is not yet cleared and its panel offers the skip.
    StoreBest(last - 1);
    const int shown = MissPanelFrame("last", last);
    ASSERT_GT(shown, 0);
    const test::GameRun run = Run("success", DRAG_AWAY + Tap(shown + 40, SKIP_Y), 20, "last", last);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(run.Of("scene_loaded").back()["name"], "Result");
    const auto screens = run.Of("result_screen");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]["score"], last);
    EXPECT_EQ(Best(), std::to_string(last));
    // No stage follows the last one, so the skip must not start another game.
    EXPECT_EQ(run.Of("game_start").size(), 1u);
}

TEST_F(SkipVideo, AStageClearedBeforeHasNoSkipButton) {
    // A best of 7 already covers stage 7, in contrast to the 6 stored by the tests above.
    StoreBest(7);
    const test::GameRun run = Run("success", DRAG_AWAY, 12, "cleared");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    ASSERT_EQ(run.Of("result").size(), 1u);
    const auto states = ButtonStates(run);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0], "hidden");
    // A hidden button has no use for a video, so the native side must not even be asked whether
    // one is ready.
    for (const auto& e : run.Of("native_call")) EXPECT_NE(e["method"], "canShowRewardVideo");
}

} // namespace
