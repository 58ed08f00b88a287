#pragma once
// Leaderboard calls; sent to the common native object.
#include "src/native/NativePlugin.h"

class RankingPlugin : public NativePlugin {
public:
    void Init();
    void ShowLeaderBoard();
    void ReportScore(int rankingNo, int currentScore);
    /// The native side takes whole scores: truncated toward zero (and held to the 32-bit range).
    void ReportScore(int rankingNo, float currentScore);

    /// Truncation toward zero that stays defined for any float: NaN gives 0, values beyond the
    /// 32-bit range give its ends.
    static int TruncateScore(float score);
};
