/*
 * Logs each leaderboard request and sends it by method name to the common native object; without
 * that object only the log line remains. A float score is cut to an int on the way, so both
 * ReportScore forms end in the same native call, while the log shows the score before the cut.
 */
#include "src/native/RankingPlugin.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/content/ComponentRegistry.h"
#include "src/core/DebugLog.h"

WIGDROP_COMPONENT(RankingPlugin);

namespace {
// Gives the shortest text that reads back as the same float, so 0.1f is logged as 0.1. That form
// fits in 32 characters for any float, so the error code is not looked at.
std::string FloatText(float v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}
} // namespace

void RankingPlugin::Init() { NativePlugin::Init(""); }

void RankingPlugin::ShowLeaderBoard() {
    DebugLog::Log("ShowLeaderBoard");
    if (auto* native = CommonNativeObject()) native->CallWith("showLeaderBoard", 0);
}

void RankingPlugin::ReportScore(int rankingNo, int currentScore) {
    DebugLog::Log(std::to_string(rankingNo) + ", スコア:" + std::to_string(currentScore));
    if (auto* native = CommonNativeObject()) native->CallWith("reportScore", rankingNo, currentScore);
}

void RankingPlugin::ReportScore(int rankingNo, float currentScore) {
    DebugLog::Log(std::to_string(rankingNo) + ", スコア:" + FloatText(currentScore));
    if (auto* native = CommonNativeObject()) native->CallWith("reportScore", rankingNo, TruncateScore(currentScore));
}

int RankingPlugin::TruncateScore(float score) {
    // Has to come first: NaN fails both range comparisons below, and casting it to int is
    // undefined.
    if (std::isnan(score)) return 0;
    // 2^31 is exact in float; anything at or above it (or below -2^31) does not fit.
    constexpr float LIMIT = 2147483648.0f;
    if (score >= LIMIT) return std::numeric_limits<int>::max();
    // Strict, because -2^31 itself fits in an int and may go on to the cast.
    if (score < -LIMIT) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(score));
}
