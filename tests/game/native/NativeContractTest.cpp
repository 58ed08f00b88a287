// Every call of the native contract, with its arguments, through the facades the game uses.
#include <cmath>
#include <functional>
#include <limits>

#include "src/native/AdManager.h"
#include "src/native/CommonNativeManager.h"
#include "src/native/Decimal.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "src/native/RankingManager.h"
#include "src/native/ShareManager.h"
#include "src/native/SharePlugin.h"
#include "tests/game/native/NativeTestSupport.h"

using namespace nativetest;

namespace {
// Adds the four managers on top of the base world. The common manager comes first because the
// single native object belongs to it and the other three send their calls through it.
class NativeContract : public NativeWorld {
protected:
    void SetUp() override {
        NativeWorld::SetUp();
        GameObject* services = runtime.CreateObject("NativeServices");
        common = services->AddComponent<CommonNativeManager>();
        ads = runtime.CreateObject("AdManager")->AddComponent<AdManager>();
        ranking = services->AddComponent<RankingManager>();
        share = services->AddComponent<ShareManager>();
        // Drops anything recorded while the managers started, so a test sees just its own calls.
        // ObjectsMade() and debugLog are left alone, because the first test checks what setup put
        // there.
        Calls().clear();
    }
    using GameObject = engine::GameObject;
    CommonNativeManager* common = nullptr;
    AdManager* ads = nullptr;
    RankingManager* ranking = nullptr;
    ShareManager* share = nullptr;
};

// One row of the call table. The managers are passed in, so a row needs no access to the fixture,
// and an empty expected list means that the action must reach no native method.
struct ContractCase {
    const char* name;
    std::function<void(CommonNativeManager&, AdManager&, RankingManager&)> act;
    std::vector<RecordedCall> expected;
};
} // namespace

TEST_F(NativeContract, OneNativeObjectOfTheCommonPluginClass) {
    EXPECT_EQ(ObjectsMade(), 1);
    ASSERT_NE(common->CommonAndroidPlugin(), nullptr);
    EXPECT_EQ(common->CommonAndroidPlugin()->ClassName(), "jp.lanternworks.topknot.CommonPlugin");
    int announced = 0;
    // rfind with position 0 looks for the prefix at the start of the line only, so this counts the
    // lines that begin with the announcement.
    for (const auto& m : debugLog) announced += m.rfind("ネイティブプラグイン名 : ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(debugLog.front(), "ネイティブプラグイン名 : jp.lanternworks.topknot.CommonPlugin");
}

TEST_F(NativeContract, EveryCallWithItsArguments) {
    const std::vector<ContractCase> cases = {
        {"splash with the play count",
         [](auto&, AdManager& a, auto&) {
             // The saved 7 must come back as the argument of showSplashAd, which shows that the
             // count is read from the game data when the ad is requested.
             GameDataManager::Instance()->SavePlayCount(7);
             a.ShowSplashAd();
         },
         {Call("showSplashAd", {7})}},
        {"reward video", [](auto&, AdManager& a, auto&) { a.ShowRewardVideo(); }, {Call("showRewardVideo")}},
        {"can show", [](auto&, AdManager& a, auto&) { EXPECT_FALSE(a.CheckCanShowVideo()); }, {Call("canShowRewardVideo")}},
        {"hide ads", [](auto&, AdManager& a, auto&) { a.HideAllAds(); }, {Call("hideAllAds")}},
        {"review", [](CommonNativeManager& c, auto&, auto&) { c.ShowReviewPopUp(); }, {Call("showReviewPopup")}},
        {"analytics, both services in order",
         [](CommonNativeManager& c, auto&, auto&) { c.ReportAnalytic("GamePlayCount"); },
         {Call("reportToFacebookAnalytic", {"GamePlayCount"}), Call("reportToFlurry", {"GamePlayCount"})}},
        {"leaderboard", [](auto&, auto&, RankingManager& r) { r.ShowLeaderBoard(); }, {Call("showLeaderBoard", {0})}},
        {"app store page", [](CommonNativeManager& c, auto&, auto&) { c.ShowAppStoreInApp(7); }, {}},
        {"music pause and resume are no native calls",
         [](auto&, AdManager& a, auto&) {
             a.PauseSound();
             a.ResumeSound();
         },
         {}},
    };
    for (const auto& c : cases) {
        // The record is shared by the whole process, so each row starts from an empty one.
        // Comparing the full list then catches extra calls and a wrong order as well as missing
        // calls.
        Calls().clear();
        c.act(*common, *ads, *ranking);
        EXPECT_EQ(Calls(), c.expected) << c.name;
    }
}

TEST_F(NativeContract, AnalyticsLogsBothStepsAndTheKey) {
    // Setup has already logged the plugin's class name, which would otherwise stand in front of
    // the two expected lines.
    debugLog.clear();
    common->ReportAnalytic("Lv_3_Clear");
    EXPECT_EQ(debugLog, (std::vector<std::string>{"Report Analytic: Lv_3_Clear", "ReportToFlurry : Lv_3_Clear"}));
}

// Without a board the score goes to board 1. A lone float or decimal is multiplied by 100 and cut
// toward zero, so 1.239 gives 123.9 and then 123; a float with a board is cut without scaling, so
// 7.9 gives 7. In single precision 0.53 is slightly below its decimal value, so its product stays
// under 53 and becomes 52, while the decimal gives exactly 53.
TEST_F(NativeContract, ReportScoreOverloads) {
    struct ScoreCase {
        const char* name;
        std::function<void(RankingManager&)> act;
        int board;
        int score;
    };
    // C++ leaves the conversion of NaN or an out-of-range float to int undefined, so the last rows
    // pin chosen results: 0 for NaN and the nearest int limit for the others.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<ScoreCase> cases = {
        {"int", [](RankingManager& r) { r.ReportScore(12); }, 1, 12},
        {"board and int", [](RankingManager& r) { r.ReportScore(3, 45); }, 3, 45},
        {"float counts hundredths", [](RankingManager& r) { r.ReportScore(1.239f); }, 1, 123},
        {"float in single precision", [](RankingManager& r) { r.ReportScore(0.53f); }, 1, 52},
        {"decimal is exact", [](RankingManager& r) { r.ReportScore(*Decimal::Parse("0.53")); }, 1, 53},
        {"negative decimal", [](RankingManager& r) { r.ReportScore(*Decimal::Parse("-1.239")); }, 1, -123},
        {"board and float truncates", [](RankingManager& r) { r.ReportScore(2, 7.9f); }, 2, 7},
        {"toward zero", [](RankingManager& r) { r.ReportScore(2, -0.5f); }, 2, 0},
        {"too large holds at the top", [](RankingManager& r) { r.ReportScore(1e12f); }, 1, std::numeric_limits<int>::max()},
        {"too small holds at the bottom", [](RankingManager& r) { r.ReportScore(2, -1e12f); }, 2,
         std::numeric_limits<int>::min()},
        {"not a number is 0", [nan](RankingManager& r) { r.ReportScore(2, nan); }, 2, 0},
    };
    for (const auto& c : cases) {
        Calls().clear();
        c.act(*ranking);
        // Fatal on purpose: the lines below index the first call and its two arguments.
        ASSERT_EQ(Calls().size(), 1u) << c.name;
        EXPECT_EQ(Calls()[0].method, "reportScore");
        ASSERT_EQ(Calls()[0].args.size(), 2u) << c.name;
        // std::get throws when the argument holds another type, so this checks that a 32-bit
        // integer is sent as well as its value.
        EXPECT_EQ(std::get<std::int32_t>(Calls()[0].args[0]), c.board) << c.name;
        EXPECT_EQ(std::get<std::int32_t>(Calls()[0].args[1]), c.score) << c.name;
    }
    debugLog.clear();
    ranking->ReportScore(2, 7.9f);
    ranking->ReportScore(4, 12);
    // The log shows the score as it was passed, 7.9, although the native side receives 7.
    EXPECT_EQ(debugLog, (std::vector<std::string>{"2, スコア:7.9", "4, スコア:12"}));
}

TEST_F(NativeContract, DecimalText) {
    EXPECT_EQ(Decimal::Parse("1.239")->ToString(), "1.239");
    // Multiplying keeps the two decimal places, hence "-5.00" and not "-5".
    EXPECT_EQ(Decimal::Parse("-0.05")->Times(100)->ToString(), "-5.00");
    // The last text has 19 digits and is refused although its value would fit in a signed 64-bit
    // integer.
    for (const char* bad : {"", "-", "1.2.3", "1e5", "abc", " 1", "1234567890123456789"}) {
        EXPECT_FALSE(Decimal::Parse(bad)) << bad;
    }
}

TEST_F(NativeContract, ShareCapturesAtOnceAndSendsOneSecondLater) {
    std::string error;
    auto window = engine::Window::CreateOffscreen(54, 96, error);
    ASSERT_TRUE(window) << error;
    engine::Renderer renderer(*window);
    // The picture is taken from a rendered frame, so the runtime needs a renderer here; the other
    // tests run without one.
    runtime.AddSubsystem(&renderer);
    const std::string picture = prefsFolder.string() + "/Screenshot.png";
    share->Tweet("abc");
    EXPECT_TRUE(Calls().empty());
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(picture)) << "the picture is of the moment of the request";
    Frames(57);  // 0.97 s
    EXPECT_TRUE(Calls().empty());
    // 1 + 57 + 4 frames make 62, or about 1.03 s, just past the one-second delay.
    Frames(4);
    EXPECT_EQ(Calls(), (std::vector<RecordedCall>{Call("launchTwitterWithImage", {"abc", picture})}));
    // The renderer is a local and the runtime a fixture member that outlives it, so it must be
    // detached before this function returns.
    runtime.RemoveSubsystem(&renderer);
}

TEST_F(NativeContract, ShareWithoutImageAndShareLength) {
    // The fixture never adds this component itself; it is expected on the share manager's object.
    auto* plugin = share->gameObject()->GetComponent<SharePlugin>();
    ASSERT_NE(plugin, nullptr);
    debugLog.clear();
    plugin->Tweet("関卡😀", "");
    plugin->Tweet("second", "");
    ASSERT_EQ(debugLog.size(), 2u);
    // The length is in UTF-16 units: one for each of the two Chinese characters and two for the
    // emoji, a surrogate pair.
    EXPECT_EQ(debugLog[0], "Tweet 文字数 : 4\n関卡😀");
    Frames(62);
    // Both requests were made in the same frame. Each keeps its own delay, so the second neither
    // replaces nor overtakes the first. An empty image path selects the call without a picture.
    EXPECT_EQ(Calls(), (std::vector<RecordedCall>{Call("launchTwitterWithMessage", {"関卡😀"}),
                                                  Call("launchTwitterWithMessage", {"second"})}));
    EXPECT_EQ(SharePlugin::Utf16Length("ab\xff"), 3u);  // a stray byte counts as one unit
}

TEST_F(NativeContract, NoCallsWithoutTheCommonManager) {
    // Removes just the component. The ranking manager on the same object stays usable, and its
    // calls must now do nothing instead of reaching a destroyed manager.
    runtime.DestroyImmediate(common);
    ads->ShowRewardVideo();
    ranking->ReportScore(5);
    ranking->ShowLeaderBoard();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(NativeContract, DuplicateManagersRemoveTheirOwnObject) {
    GameObject* second = runtime.CreateObject("Second");
    auto* secondCommon = second->AddComponent<CommonNativeManager>();
    GameObject* third = runtime.CreateObject("Third");
    third->AddComponent<AdManager>();
    GameObject* fourth = runtime.CreateObject("Fourth");
    fourth->AddComponent<RankingManager>();
    fourth->AddComponent<ShareManager>();
    EXPECT_EQ(ObjectsMade(), 1) << "a duplicate must not make a second native object";
    // Destruction is deferred to the next frame, so the duplicate can still be read here;
    // secondCommon must not be used after Frames(1).
    EXPECT_EQ(secondCommon->CommonAndroidPlugin(), nullptr);
    EXPECT_TRUE(second->IsMarkedForDestroy());
    EXPECT_TRUE(third->IsMarkedForDestroy());
    EXPECT_TRUE(fourth->IsMarkedForDestroy());
    Frames(1);
    EXPECT_EQ(runtime.FindGameObject("Second"), nullptr);
    EXPECT_EQ(runtime.FindGameObject("Third"), nullptr);
    EXPECT_EQ(CommonNativeManager::Instance(), common);
    EXPECT_EQ(AdManager::Instance(), ads);
    // The first managers must still reach the original native object once the duplicates are gone.
    ads->ShowRewardVideo();
    ranking->ReportScore(3);
    EXPECT_EQ(Calls(), (std::vector<RecordedCall>{Call("showRewardVideo"), Call("reportScore", {1, 3})}));
}
