// The desktop stand-in for the phone's native object, driven through the game's facades.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "src/native/AdManager.h"
#include "src/native/CommonNativeManager.h"
#include "src/native/DesktopLeaderboard.h"
#include "src/native/DesktopNativeHost.h"
#include "src/native/DesktopNativeHostView.h"
#include "src/native/DesktopServiceLog.h"
#include "src/native/RankingManager.h"
#include "tests/game/native/NativeTestSupport.h"

using namespace nativetest;
namespace fs = std::filesystem;

namespace {
// Runs the desktop host behind the same managers the game uses, with simulated time and a data
// folder for each test. A test sets the configuration, calls MakeServices, asks for a service
// through a manager or by method name, and steps frames until the answer is due. Results are read
// from the manager's events, the host's open panels, the recorded calls and callbacks, and the
// files in the folder, whose logs hold one JSON object a line.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class DesktopHost : public NativeWorld {
protected:
    void SetUp() override {
        NativeWorld::SetUp();
        // Process id and test name keep tests that run at the same time out of each other's files;
        // what an earlier run left is removed below.
        folder = fs::temp_directory_path() / ("wigdrop-host-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // Must come before MakeServices, where the host is created by its class name.
        DesktopNativeHost::RegisterClass();
        Configure(true, DesktopNativeHost::AdOutcome::Success);
        _complete = AdManager::RewardVideoComplete.Add([this](bool ok) { completions.push_back(ok); });
        _loaded = AdManager::RewardVideoLoaded.Add([this] { ++loads; });
    }
    void TearDown() override {
        _complete.Reset();
        _loaded.Reset();
        // The configuration is static, so the default is put back before the next test can meet
        // this one's folder.
        DesktopNativeHost::Configure({});
        fs::remove_all(folder);
        NativeWorld::TearDown();
    }
    // Replaces the whole configuration. Tests also call it with the host already running, and the
    // new values then apply to what is asked for next.
    void Configure(bool headless, DesktopNativeHost::AdOutcome outcome) {
        DesktopNativeHost::Config config;
        config.headless = headless;
        config.adOutcome = outcome;
        // The path is captured by value, so the function does not depend on the fixture staying
        // alive.
        config.dataFolder = [f = folder] { return f; };
        DesktopNativeHost::Configure(config);
    }
    /// The managers as the game's scenes carry them; the host is made by its class name.
    void MakeServices() {
        engine::GameObject* services = runtime.CreateObject("Services");
        common = services->AddComponent<CommonNativeManager>();
        ranking = services->AddComponent<RankingManager>();
        ads = Add<AdManager>("AdReceiver");
        // The manager hands out its plugin by base type; the cast gives null if another class was
        // created.
        host = dynamic_cast<DesktopNativeHost*>(common->CommonAndroidPlugin());
        ASSERT_NE(host, nullptr);
    }
    // Rounds to the nearest frame at 60 a second, so 0.1 s is 6 frames; plain truncation could
    // lose one when the product falls just below a whole number.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    std::vector<std::string> CallbackNames() const {
        std::vector<std::string> out;
        for (const auto& e : EventsOf("native_callback")) {
            std::string name = e["method"].get<std::string>();
            const std::string arg = e["arg"].get<std::string>();
            // An argument is put in brackets, as in "FinishedPlayingMovieAd(true)"; without one
            // the bare name stands.
            if (!arg.empty()) name.append("(").append(arg).append(")");
            out.push_back(name);
        }
        return out;
    }

    fs::path folder;
    CommonNativeManager* common = nullptr;
    RankingManager* ranking = nullptr;
    AdManager* ads = nullptr;
    DesktopNativeHost* host = nullptr;
    std::vector<bool> completions;
    int loads = 0;

private:
    engine::Subscription _complete;
    engine::Subscription _loaded;
};
} // namespace

TEST_F(DesktopHost, AReadyVideoIsAnnouncedAndEveryQueryAnswered) {
    MakeServices();
    Seconds(1.2);
    EXPECT_EQ(loads, 1) << "the first video is announced once it has loaded";
    // The query itself says false even with a video ready; the real answer is a second
    // FinishLoadRewardVideo, seen after the next 0.3 s.
    EXPECT_FALSE(ads->CheckCanShowVideo());
    EXPECT_EQ(loads, 1) << "the answer comes later, never inside the query";
    Seconds(0.3);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(CallbackNames(), (std::vector<std::string>{"FinishLoadRewardVideo", "FinishLoadRewardVideo"}));
    for (const auto& e : EventsOf("native_callback")) {
        EXPECT_EQ(e["object"], "AdReceiver");
        EXPECT_EQ(e["delivered"], true);
    }
}

TEST_F(DesktopHost, HeadlessRewardVideoEndsAsTheOutcomeSays) {
    struct Case {
        DesktopNativeHost::AdOutcome outcome;
        double endsAfter;  // seconds; < 0: never
        std::vector<bool> completions;
    };
    const Case cases[] = {{DesktopNativeHost::AdOutcome::Success, DesktopNativeHost::REWARD_VIDEO_SECONDS, {true}},
                          {DesktopNativeHost::AdOutcome::Fail, DesktopNativeHost::FAILED_VIDEO_SECONDS, {false}},
                          {DesktopNativeHost::AdOutcome::Never, -1, {}}};
    MakeServices();
    Seconds(1.5);
    for (const auto& c : cases) {
        // The same host serves all three rounds; only the outcome changes between them.
        Configure(true, c.outcome);
        completions.clear();
        Seconds(1.5);  // the next video has loaded
        ASSERT_EQ(host->Video(), DesktopNativeHost::VideoState::Ready);
        // Forgets the callbacks of loading and of earlier rounds, so the list compared at the end
        // holds this video's alone.
        events.clear();
        ads->ShowRewardVideo();
        // A reward video has a panel even in headless mode, unlike the interstitial and the
        // review.
        ASSERT_EQ(host->Panels().size(), 1u);
        EXPECT_EQ(host->Panels()[0].kind, DesktopNativeHost::PanelKind::RewardVideo);
        if (c.endsAfter < 0) {
            // Far beyond the length of either other case, to show that this one does not end by
            // itself.
            Seconds(20);
            EXPECT_TRUE(completions.empty());
            EXPECT_EQ(host->Video(), DesktopNativeHost::VideoState::Playing);
            host->PressButton("Close");  // the stalled video still closes
            Seconds(0.1);
            EXPECT_EQ(completions, (std::vector<bool>{false}));
            continue;
        }
        // Brackets the end: nothing 0.1 s before it, everything 0.1 s after it.
        Seconds(c.endsAfter - 0.1);
        EXPECT_TRUE(completions.empty());
        Seconds(0.2);
        EXPECT_EQ(completions, c.completions);
        EXPECT_TRUE(host->Panels().empty());
        const std::string result = c.completions[0] ? "FinishedPlayingMovieAd(true)" : "FinishedPlayingMovieAd(false)";
        // The music is resumed before the result is reported, and the order is part of the check.
        EXPECT_EQ(CallbackNames(), (std::vector<std::string>{"PauseSound", "ResumeSound", result}));
    }
}

TEST_F(DesktopHost, ClosingTheVideoEarlyEarnsNothing) {
    Configure(false, DesktopNativeHost::AdOutcome::Success);
    MakeServices();
    Seconds(1.5);
    ads->ShowRewardVideo();
    Seconds(2);
    ASSERT_EQ(host->Panels().size(), 1u);
    // Two of the five seconds have run, so three remain.
    EXPECT_EQ(host->Panels()[0].lines[0], "reward in 3 s");
    EXPECT_TRUE(host->PressButton("Close"));
    // Runs past the moment the closed video would have paid, which must not add a second result,
    // and lets the next one load for the request below.
    Seconds(6);
    EXPECT_EQ(completions, (std::vector<bool>{false}));
    // Left to run, a windowed video pays out whatever the headless outcome is.
    Configure(false, DesktopNativeHost::AdOutcome::Never);
    ads->ShowRewardVideo();
    Seconds(5.2);
    EXPECT_EQ(completions, (std::vector<bool>{false, true}));
}

TEST_F(DesktopHost, AVideoAskedForBeforeItIsReadyFails) {
    MakeServices();
    ads->ShowRewardVideo();
    Seconds(0.5);
    EXPECT_EQ(completions, (std::vector<bool>{false}));
    Seconds(1);
    ads->ShowRewardVideo();
    // The refusal does not disturb the video already playing: a second false arrives at once, and
    // the true follows when the first request has run its five seconds.
    ads->ShowRewardVideo();  // a second request while one plays
    Seconds(0.5);
    EXPECT_EQ(completions, (std::vector<bool>{false, false}));
    Seconds(5);
    EXPECT_EQ(completions, (std::vector<bool>{false, false, true}));
}

TEST_F(DesktopHost, LeaderboardKeepsTheBestScoresOfEachBoard) {
    Configure(false, DesktopNativeHost::AdOutcome::Success);
    MakeServices();
    // Without a board number the score goes to board 1. Zero counts as a score and is kept in last
    // place.
    for (int score : {3, 12, 0, 7}) ranking->ReportScore(score);
    // Board first, then score: board 2 gets a single 5.
    ranking->ReportScore(2, 5);
    for (int i = 0; i < 12; ++i) ranking->ReportScore(3, i);
    const auto boards = DesktopLeaderboard(folder).Load();
    ASSERT_EQ(boards.size(), 3u);
    std::vector<int> first;
    for (const auto& e : boards.at(1)) first.push_back(e.score);
    EXPECT_EQ(first, (std::vector<int>{12, 7, 3, 0}));
    EXPECT_EQ(boards.at(2).size(), 1u);
    // Twelve scores, 0 to 11, were reported; the ten best stay, so the list runs from 11 down to
    // 2.
    ASSERT_EQ(boards.at(3).size(), DesktopLeaderboard::KEPT_SCORES);
    EXPECT_EQ(boards.at(3).front().score, 11);
    EXPECT_EQ(boards.at(3).back().score, 2);

    ranking->ShowLeaderBoard();
    ASSERT_EQ(host->Panels().size(), 1u);
    const auto& lines = host->Panels()[0].lines;
    EXPECT_EQ(lines[0], "board 1");
    // Searching backwards from position 0 can match only there, which makes this a "starts with"
    // test.
    EXPECT_EQ(lines[1].rfind("1.  12", 0), 0u);
    EXPECT_TRUE(host->PressButton("Close"));
    EXPECT_TRUE(host->Panels().empty());
}

TEST_F(DesktopHost, ADamagedLeaderboardIsSetAsideNotLost) {
    MakeServices();
    fs::create_directories(folder);
    {
        // Well-formed JSON with a text where a number belongs, so parsing succeeds and the damage
        // shows only when the score is read. The unnamed stream closes at the end of the
        // statement, before the host opens the file.
        std::ofstream(folder / DesktopLeaderboard::FILE_NAME) << "{\"boards\": {\"1\": [{\"score\": \"lots\"}]}}";
    }
    ranking->ReportScore(9);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("damaged"), std::string::npos);
    // The old content is moved to a file beside the original, while the new score starts an
    // otherwise empty board.
    std::ifstream aside(folder / "leaderboard.json.damaged");
    std::stringstream kept;
    kept << aside.rdbuf();
    EXPECT_NE(kept.str().find("lots"), std::string::npos);
    const auto boards = DesktopLeaderboard(folder).Load();
    ASSERT_EQ(boards.at(1).size(), 1u);
    EXPECT_EQ(boards.at(1)[0].score, 9);
}

TEST_F(DesktopHost, AnalyticsAndSharesAreAppendedToLogs) {
    MakeServices();
    common->ReportAnalytic("GamePlayCount");
    common->ReportAnalytic("Lv_1_Clear");
    const auto analytics = ReadLines(folder / DesktopNativeHost::ANALYTICS_LOG);
    // Each report writes two lines, first for facebook, then for flurry; two reports make four,
    // and index 3 is the second line of the second.
    ASSERT_EQ(analytics.size(), 4u);
    EXPECT_EQ(analytics[0]["service"], "facebook");
    EXPECT_EQ(analytics[1]["service"], "flurry");
    EXPECT_EQ(analytics[3]["event"], "Lv_1_Clear");
    EXPECT_TRUE(analytics[0].contains("time"));

    // The quotes and the line break have to be escaped in the log, or one share would spread over
    // two lines and ReadLines could not parse them.
    host->CallWith("launchTwitterWithImage", "abc \"quoted\"\nline", "/tmp/Screenshot.png");
    host->CallWith("launchTwitterWithMessage", "plain");
    const auto shares = ReadLines(folder / DesktopNativeHost::SHARE_LOG);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0]["message"], "abc \"quoted\"\nline");
    EXPECT_EQ(shares[0]["image"], "/tmp/Screenshot.png");
    // A share without a picture still has the key, with an empty text.
    EXPECT_EQ(shares[1]["image"], "");
}

TEST_F(DesktopHost, ASharedPictureIsKeptUnderANameOfItsOwnAndThePlayerToldWhere) {
    Configure(false, DesktopNativeHost::AdOutcome::Success);
    MakeServices();
    fs::create_directories(folder);
    const fs::path shot = folder / "Screenshot.png";
    // Closed at the end of the statement, so the picture is complete on disk before it is shared.
    std::ofstream(shot) << "picture";
    host->CallWith("launchTwitterWithImage", "first", shot.string());
    host->CallWith("launchTwitterWithImage", "second", shot.string());
    const auto shares = ReadLines(folder / DesktopNativeHost::SHARE_LOG);
    ASSERT_EQ(shares.size(), 2u);
    ASSERT_TRUE(shares[0].contains("saved") && shares[1].contains("saved"));
    // Two shares within a second must not overwrite each other's picture.
    EXPECT_NE(shares[0]["saved"], shares[1]["saved"]);
    for (const auto& share : shares) {
        const fs::path saved = share["saved"].get<std::string>();
        EXPECT_EQ(saved.parent_path(), folder);
        EXPECT_EQ(saved.extension(), ".png");
        std::ifstream in(saved);
        // Compares the content, since a copy with the right name could still be empty.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "picture");
    }
    ASSERT_EQ(host->Panels().size(), 1u) << "one notice, the latest";
    EXPECT_EQ(host->Panels()[0].kind, DesktopNativeHost::PanelKind::Share);
    const fs::path latest = shares[1]["saved"].get<std::string>();
    // The notice gives the file name and the folder on separate lines, and both must belong to the
    // second share.
    EXPECT_EQ(host->Panels()[0].lines[1], latest.filename().string());
    EXPECT_EQ(host->Panels()[0].lines[2], "in " + folder.string());
    // Closes the success notice, so the panel checked next can only come from the failed share.
    EXPECT_TRUE(host->PressButton("Close"));

    // A picture that is not there is said plainly, and the share is still logged.
    host->CallWith("launchTwitterWithImage", "third", (folder / "missing.png").string());
    EXPECT_EQ(ReadLines(folder / DesktopNativeHost::SHARE_LOG).size(), 3u);
    // The missing key is how the log tells a failed copy from a kept one.
    EXPECT_FALSE(ReadLines(folder / DesktopNativeHost::SHARE_LOG)[2].contains("saved"));
    ASSERT_EQ(host->Panels().size(), 1u);
    EXPECT_EQ(host->Panels()[0].lines[0], "the picture could not be saved");
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(DesktopHost, MoreAppsSaysTheListIsNotPartOfTheGame) {
    Configure(false, DesktopNativeHost::AdOutcome::Success);
    MakeServices();
    common->ShowMoreApps();
    ASSERT_EQ(host->Panels().size(), 1u);
    EXPECT_EQ(host->Panels()[0].kind, DesktopNativeHost::PanelKind::MoreApps);
    EXPECT_EQ(host->Panels()[0].lines[0], "the list of the maker's other apps is not part of this game");
    EXPECT_TRUE(host->PressButton("Close"));
    EXPECT_TRUE(host->Panels().empty());
}

TEST_F(DesktopHost, AnInterstitialAlwaysEndsWithOneCloseCallback) {
    int closes = 0;
    // Declared after the counter its handler refers to, so it is destroyed before it.
    const engine::Subscription closed = AdManager::InterAdClose.Add([&] { ++closes; });
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        closes = 0;
        Configure(headless, DesktopNativeHost::AdOutcome::Success);
        // Only the first pass creates the services; the second switches the running host to
        // headless.
        if (!host) MakeServices();
        ads->ShowInterstitial();
        EXPECT_EQ(host->Panels().size(), headless ? 0u : 1u);
        if (!headless) {
            EXPECT_TRUE(host->Panels()[0].fullScreen);
            EXPECT_TRUE(host->PressButton("Close"));
            EXPECT_TRUE(host->Panels().empty());
            Frames(1);  // callbacks are delivered in the frame
            EXPECT_EQ(closes, 1) << "closed by the player";
            ads->ShowInterstitial();  // and once more, left to run out
            // The total must be exactly two: one close for the advertisement the player shut and
            // one for this, which runs out.
            Seconds(DesktopNativeHost::INTERSTITIAL_SECONDS + 0.2);
            EXPECT_TRUE(host->Panels().empty());
            EXPECT_EQ(closes, 2);
        } else {
            // With no panel to wait for, the callback comes almost at once, but it still comes, so
            // a game waiting for it goes on.
            Seconds(0.2);
            EXPECT_EQ(closes, 1);
        }
    }
}

// A log never grows without limit: past the cap the file moves to NAME.1.jsonl, once.
TEST(DesktopServiceLogTest, ALogPastItsCapStartsAfreshKeepingOneOlderFile) {
    const fs::path folder = fs::temp_directory_path() / ("wigdrop-servicelog-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const std::string padding(1000, 'x');
    // About three times the cap, enough for the file to be moved more than once and for the older
    // file to be replaced.
    const size_t lines = 3 * DesktopServiceLog::MAX_LOG_BYTES / padding.size();
    for (size_t i = 0; i < lines; ++i) ASSERT_TRUE(DesktopServiceLog::Append(folder, "analytics.jsonl", {{"n", i}, {"pad", padding}}));
    EXPECT_LE(fs::file_size(folder / "analytics.jsonl"), DesktopServiceLog::MAX_LOG_BYTES);
    EXPECT_LE(fs::file_size(folder / "analytics.1.jsonl"), DesktopServiceLog::MAX_LOG_BYTES);
    // Shows that the move happens when the file is nearly full and not early; moving after every
    // few lines would pass the upper limits too.
    EXPECT_GT(fs::file_size(folder / "analytics.1.jsonl"), DesktopServiceLog::MAX_LOG_BYTES / 2);
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++files;
    // Exactly two: a later move replaces the older file and does not add another.
    EXPECT_EQ(files, 2u);
    // The newest line is the last of the current file.
    const auto current = ReadLines(folder / "analytics.jsonl");
    ASSERT_FALSE(current.empty());
    // Numbering starts at 0, so the last line written carries lines - 1.
    EXPECT_EQ(current.back()["n"], lines - 1);
    fs::remove_all(folder);
}

TEST_F(DesktopHost, VibrationIsReportedAndHeadlessPanelsStayClosed) {
    MakeServices();
    host->Call("vibrateSuperLight");
    host->Call("showReviewPopup");
    host->CallWith("showLeaderBoard", 0);
    const auto taps = EventsOf("vibrate");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0]["source"], "vibrateSuperLight");
    // The tap is recorded although no device moved, so tests can see the request.
    EXPECT_EQ(taps[0]["rumbled"], false);
    EXPECT_TRUE(host->Panels().empty());
    const auto calls = EventsOf("native_call");
    // All three requests are recorded, even the two whose panels headless mode keeps closed.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2]["args"], nlohmann::json::array({0}));
}

TEST_F(DesktopHost, WrongArgumentsAndUnknownMethodsAreRefused) {
    MakeServices();
    // Three ways to be refused: too few arguments, the right number but texts for integers, and an
    // unknown name. Each adds one log line.
    host->CallWith("reportScore", 1);
    host->CallWith("reportScore", "1", "2");
    host->Call("launchRocket");
    EXPECT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("takes (int, int), not (int)"), std::string::npos);
    // The refusal comes before any score is stored, so no file appears.
    EXPECT_FALSE(fs::exists(folder / DesktopLeaderboard::FILE_NAME));
}

TEST_F(DesktopHost, TheReviewPanelClosesWithEitherButton) {
    Configure(false, DesktopNativeHost::AdOutcome::Success);
    MakeServices();
    for (const char* button : {"Rate", "Not now"}) {
        common->ShowReviewPopUp();
        common->ShowReviewPopUp();  // asked twice, shown once
        ASSERT_EQ(host->Panels().size(), 1u);
        // This panel has no Close button; an unknown label returns false and leaves the panel
        // open, as the next press shows.
        EXPECT_FALSE(host->PressButton("Close"));
        EXPECT_TRUE(host->PressButton(button));
        EXPECT_TRUE(host->Panels().empty());
    }
}

TEST_F(DesktopHost, PanelsOpenAndCloseThroughTheirWindows) {
    Configure(false, DesktopNativeHost::AdOutcome::Success);
    MakeServices();
    Frames(1);
    auto* view = runtime.FindObjectOfType<DesktopNativeHostView>();
    ASSERT_NE(view, nullptr);
    using Kind = DesktopNativeHost::PanelKind;
    // -1 means there is no window at all, which differs from 0, a window that has just begun to
    // grow.
    EXPECT_EQ(view->Openness(Kind::Review), -1.0f);
    common->ShowReviewPopUp();
    Frames(1);
    EXPECT_EQ(view->Openness(Kind::Review), 0.0f);  // grows from nothing
    Frames(4);
    EXPECT_GT(view->Openness(Kind::Review), 0.2f);
    EXPECT_LT(view->Openness(Kind::Review), 1.0f);
    // Twelve frames after the first sight, about 0.2 s, the window has its full size.
    Frames(8);
    EXPECT_FLOAT_EQ(view->Openness(Kind::Review), 1.0f);

    ASSERT_TRUE(host->PressButton("Not now"));
    Frames(4);
    // The host forgets the panel on the press, while the view keeps its window for the shrinking,
    // so the two disagree for some frames.
    EXPECT_TRUE(host->Panels().empty());
    EXPECT_GT(view->Openness(Kind::Review), 0.0f);  // still drawn while it shrinks
    EXPECT_LT(view->Openness(Kind::Review), 1.0f);
    Frames(10);
    EXPECT_EQ(view->Openness(Kind::Review), -1.0f);
    // One more frame before the view's children are counted, so that the closed window's object is
    // gone.
    Frames(1);
    EXPECT_TRUE(view->gameObject()->transform().Children().empty());
}

TEST_F(DesktopHost, ATouchOnTheCloseButtonEndsTheVideoAndOneBesideItDoesNot) {
    Configure(false, DesktopNativeHost::AdOutcome::Success);
    // The tap positions below are pixels of this window size.
    engine::Screen::SetSize(540, 960);
    // Input state is static; it is reset here and at the end so that no touch passes between
    // tests.
    engine::Input::Reset();
    MakeServices();
    Seconds(1.5);
    ads->ShowRewardVideo();
    Frames(1);
    auto tap = [this](engine::Vector2 at) {
        // Press and release get a frame each, so the interface sees both as separate steps of one
        // tap.
        engine::Input::BeginFrame();
        engine::Input::PointerDown(1, at);
        Frames(1);
        engine::Input::BeginFrame();
        engine::Input::PointerUp(1, at);
        Frames(1);
    };
    tap({40, 40});  // on the video, not on the button
    EXPECT_EQ(host->Panels().size(), 1u);
    tap({270, 855});  // the Close button, centred near the bottom (window pixels, y down)
    EXPECT_TRUE(host->Panels().empty());
    // The panel goes at once, but the result is a queued callback and needs a frame to arrive.
    Frames(2);
    EXPECT_EQ(completions, (std::vector<bool>{false}));
    engine::Input::Reset();
}
