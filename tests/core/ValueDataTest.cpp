/*
 * Pins the stage, friction, screen and share-text lookups to literal expected values, so a changed
 * table or wording shows up here. The lookups take little or nothing as arguments and read shared
 * state instead: the screen size, the device language and the cache component of a live runtime.
 * Each test therefore sets that state before it asks, and the tests that change the screen size or
 * the language replace it again afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Screen.h"
#include "src/core/Config.h"
#include "src/core/LayerMaskNo.h"
#include "src/core/SceneName.h"
#include "src/core/ValueData.h"

namespace {

struct ScreenGuard {
    // The size is static and outlives a test, so a destructor puts it back however the test is
    // left.
    ~ScreenGuard() { engine::Screen::SetSize(540, 960); }
};

TEST(ValueData, StageNamesFollowTheStageTableAndClamp) {
    // Skipped scenes shift the numbers: 5 and 8 are left out, so stage 5 plays Stage6 and stage 7
    // plays Stage9. Stage12 comes out of sequence, as stage 35. Numbers below 1 give the first
    // stage and numbers above 36 the last.
    const std::pair<int, const char*> cases[] = {{1, "Stage1"},   {4, "Stage4"},   {5, "Stage6"},  {7, "Stage9"},
                                                 {10, "Stage13"}, {25, "Stage28"}, {26, "Stage30"}, {34, "Stage38"},
                                                 {35, "Stage12"}, {36, "Stage40"}, {0, "Stage1"},  {-5, "Stage1"},
                                                 {37, "Stage40"}, {99, "Stage40"}};
    for (const auto& [stage, name] : cases) EXPECT_EQ(ValueData::GetStageName(stage), name) << "stage " << stage;
}

TEST(ValueData, StageTableNeverPlaysTheFourSpareScenes) {
    std::set<int> scenes(ValueData::StageOrder.begin(), ValueData::StageOrder.end());
    // A set drops duplicates, so 36 entries also prove that no scene is listed twice.
    EXPECT_EQ(scenes.size(), 36u);
    for (int spare : {5, 8, 29, 39}) EXPECT_EQ(scenes.count(spare), 0u) << spare;
    EXPECT_EQ(*scenes.rbegin(), 40);
}

TEST(ValueData, FrictionBands) {
    // Both edges of each band are tried. Numbers below 1 are not clamped to stage 1 here: they get
    // the 0.05 of the last band.
    const std::pair<int, float> cases[] = {{1, 0.2f},  {4, 0.2f},   {5, 0.1f},   {20, 0.1f},
                                           {21, 0.05f}, {36, 0.05f}, {0, 0.05f}, {-1, 0.05f}};
    for (const auto& [stage, friction] : cases) EXPECT_FLOAT_EQ(ValueData::GetFrictionForStage(stage), friction) << stage;
}

TEST(ValueData, ScreenRatesAgainstReferenceSizes) {
    ScreenGuard guard;
    engine::Screen::SetSize(640, 1136);
    EXPECT_FLOAT_EQ(ValueData::GetScreenSizeRate(ValueData::SCREEN_SIZE_640_1136, false), 1.0f);
    EXPECT_NEAR(ValueData::GetScreenSizeRate(ValueData::SCREEN_SIZE_640_960, false), 1136.0f / 960.0f, 1e-5);
    EXPECT_NEAR(ValueData::GetScreenSizeRate(), 1136.0f / 960.0f, 1e-5);
    engine::Screen::SetSize(640, 960);
    // The distance is the gap between the two height-to-width ratios: 1136/640 = 1.775 less
    // 960/640 = 1.5 leaves 0.275.
    EXPECT_NEAR(ValueData::GetScreenSizeRateDistance(ValueData::SCREEN_SIZE_640_1136), 0.275f, 1e-5);
    EXPECT_NEAR(ValueData::GetScreenSizeRateDistance(ValueData::SCREEN_SIZE_640_960), 0.0f, 1e-6);
    // A wider screen than the reference gives a rate below 1.
    engine::Screen::SetSize(768, 1024);
    // 1024/768 is about 1.33, and divided by the reference's 1.5 gives about 0.89. The
    // height-based form below is the inverse, 1.125.
    EXPECT_LT(ValueData::GetScreenSizeRate(ValueData::SCREEN_SIZE_640_960, false), 1.0f);
    EXPECT_GT(ValueData::GetScreenSizeRateDistance(ValueData::SCREEN_SIZE_640_960), 0.0f);
    // Height-based form.
    EXPECT_NEAR(ValueData::GetScreenSizeRate(ValueData::SCREEN_SIZE_640_960, true), (960.0f / 640.0f) / (1024.0f / 768.0f),
                1e-5);
}

TEST(ValueData, NamesAndMasksAgree) {
    EXPECT_STREQ(SceneName::STAGE12, "Stage12");
    EXPECT_STREQ(SceneName::STAGE40, "Stage40");
    // Masks are single bits, not layer indices: 65536 is 1 << 16.
    EXPECT_EQ(LayerMaskNo::HAT, 65536);
    EXPECT_EQ(LayerMaskNo::UDON_JOINT, 8192);
    EXPECT_EQ(LayerMaskNo::WATER, 16);
}

TEST(Config, ShareTextsKeepTheirPlaceholderOutsideTheResult) {
    const std::string clear = Config::GetShareTextFormat(ShareLocation::Clear);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(clear.rfind("【ステージ{0}】", 0), 0u);
    const std::string tail = std::string(Config::SHARE_SUFFIX) + "\n" + Config::STORE_URL();
    EXPECT_EQ(clear.substr(clear.size() - tail.size()), tail);
    // The result text without a cache manager falls back to a miss of stage 1.
    const std::string result = Config::GetShareTextFormat(ShareLocation::Result);
    EXPECT_EQ(result.rfind("【ステージ1】\nカツラのセッティング失敗", 0), 0u);
    EXPECT_EQ(Config::GetRankingKey(), Config::DEFAULT_ANDROID_RANKING_KEY);
}

} // namespace

#include "engine/core/Runtime.h"
#include "src/game/CacheManager.h"

namespace {
TEST(Config, ResultShareTextFollowsTheCachedOutcome) {
    engine::Runtime runtime;
    runtime.CreateScene("Game");
    auto* cache = runtime.CreateObject("Cache")->AddComponent<CacheManager>();
    cache->StageNo = 7;
    cache->IsClear = true;
    const std::string suffix = std::string(Config::SHARE_SUFFIX) + "\n" + Config::STORE_URL();
    // The call is not handed the cache, so it has to find the component in the live runtime.
    EXPECT_EQ(Config::GetShareTextFormat(ShareLocation::Result),
              "【ステージ7】\nカツラのセッティング完了！！\nおじさんの頭ツルツルしすぎ！ww\n" + suffix);
    // Changed in place on the same component: the text must be built anew on each call.
    cache->IsClear = false;
    EXPECT_EQ(Config::GetShareTextFormat(ShareLocation::Result),
              "【ステージ7】\nカツラのセッティング失敗！！\nおじさんの頭ツルツルしすぎ！ww\n" + suffix);
}
} // namespace

#include "engine/render/Screen.h"

namespace {
TEST(Config, JapaneseFollowsTheSystemLanguage) {
    engine::Screen::OverrideDevice("", "ja_JP.UTF-8");
    EXPECT_TRUE(Config::IsJapanese());
    engine::Screen::OverrideDevice("", "en_GB.UTF-8");
    EXPECT_FALSE(Config::IsJapanese());
    // Replaces the British locale, so that it does not reach later tests.
    engine::Screen::OverrideDevice("", "");
}
} // namespace
