// The real scene "Result" with the cache as a finished game leaves it: the picture for each
// ending, the score reported and recorded, the review asked for only on a new best.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/data/GameDataManager.h"
#include "src/game/CacheManager.h"
#include "tests/game/scenes/MenuTestSupport.h"

namespace {

class Result : public menutest::MenuTest {
protected:
    void Open(bool cleared, int stageNo, int best) {
        engine::Prefs::SetString(GameDataManager::HIGH_SCORE_KEY, std::to_string(best));
        auto* cache = runtime->CreateObject("Cache")->AddComponent<CacheManager>();
        cache->IsClear = cleared;
        cache->StageNo = stageNo;
        ASSERT_TRUE(runtime->LoadSceneNow("Result"));
        Frames(2);
    }
    std::string Picture() const { return On<engine::UISprite>("Picture")->SpriteName(); }
    std::vector<nlohmann::json> Calls(const std::string& method) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : Events("native_call"))
            if (e["method"] == method) out.push_back(e);
        return out;
    }
    bool Active(const std::string& name) const { return Object(name)->ActiveInHierarchy(); }
};

TEST_F(Result, AClearOfTheLastStageShowsTheAllClearEndingAndCelebrates) {
    Open(true, 36, 35);
    EXPECT_EQ(Picture(), "ending_allclear");
    // Sized to the picture's pixels.
    EXPECT_EQ(On<engine::UISprite>("Picture")->Width(), 560);
    EXPECT_TRUE(Active("Celebration"));
    EXPECT_TRUE(Active("NewRecord"));
    ASSERT_EQ(Calls("reportScore").size(), 1u);
    EXPECT_EQ(Calls("reportScore")[0]["args"], nlohmann::json::array({1, 36}));
    EXPECT_EQ(Calls("showReviewPopup").size(), 1u);
    EXPECT_EQ(engine::Prefs::GetString(GameDataManager::HIGH_SCORE_KEY), "36");
    EXPECT_EQ(On<engine::UILabel>("Score")->Text(), "Score 36");
    EXPECT_EQ(On<engine::UILabel>("Best")->Text(), "Best 36");
    // No stage follows the last one.
    EXPECT_FALSE(Active("NextButton"));
    EXPECT_TRUE(Active("RetryButton"));
}

TEST_F(Result, AClearOfAStageAlreadyRecordedAsksForNoReview) {
    // The game's own result step has recorded the clear before the scene opens.
    Open(true, 5, 5);
    EXPECT_EQ(Picture(), "ending_clear");
    EXPECT_TRUE(Active("Celebration"));
    EXPECT_FALSE(Active("NewRecord"));
    EXPECT_EQ(Calls("reportScore")[0]["args"], nlohmann::json::array({1, 5}));
    EXPECT_TRUE(Calls("showReviewPopup").empty());
    EXPECT_TRUE(Active("NextButton"));
    EXPECT_FALSE(Active("RetryButton"));
}

TEST_F(Result, AMissShowsGameOverReportsZeroAndKeepsTheBest) {
    Open(false, 36, 12);
    EXPECT_EQ(Picture(), "ending_gameover");
    EXPECT_FALSE(Active("Celebration"));
    EXPECT_EQ(Calls("reportScore")[0]["args"], nlohmann::json::array({1, 0}));
    EXPECT_TRUE(Calls("showReviewPopup").empty());
    EXPECT_EQ(engine::Prefs::GetString(GameDataManager::HIGH_SCORE_KEY), "12");
    EXPECT_EQ(On<engine::UILabel>("Score")->Text(), "Score 0");
    EXPECT_TRUE(Active("RetryButton"));
}

} // namespace
