#pragma once
// The leaderboard facade. Leaderboard 1 is the game's board; scores given as fractions count
// hundredths.
#include "src/core/SingletonComponent.h"
#include "src/native/Decimal.h"

class RankingPlugin;

class RankingManager : public SingletonComponent<RankingManager> {
public:
    void Awake() override;

    void ShowLeaderBoard();
    void ReportScore(int rankingNo, int score);
    void ReportScore(int rankingNo, float score);
    void ReportScore(int score);
    /// Sends score × 100 (in single precision) to leaderboard 1.
    void ReportScore(float score);
    /// Sends score × 100, worked out exactly and then turned to single precision.
    void ReportScore(const Decimal& score);

    RankingPlugin* Plugin() const { return _rankingPlugin.Get(); }

private:
    engine::Ref<RankingPlugin> _rankingPlugin;
};
