/*
 * Passes leaderboard requests to a RankingPlugin that Awake adds to the same object. Calls without
 * a board number go to board 1; of these, float and Decimal scores are multiplied by 100, int
 * scores are not. While the plugin reference is empty, requests are dropped silently.
 */
#include "src/native/RankingManager.h"

#include <limits>

#include "engine/content/ComponentRegistry.h"
#include "src/native/RankingPlugin.h"

WIGDROP_COMPONENT(RankingManager);

void RankingManager::Awake() {
    // A duplicate returns before it adds a plugin, so only the registered instance gets one.
    if (Instance() != this) {
        engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    RankingPlugin* plugin = gameObject()->AddComponent<RankingPlugin>();
    _rankingPlugin = plugin;
    plugin->Init();
}

void RankingManager::ShowLeaderBoard() {
    if (RankingPlugin* plugin = _rankingPlugin.Get()) plugin->ShowLeaderBoard();
}

void RankingManager::ReportScore(int rankingNo, int score) {
    if (RankingPlugin* plugin = _rankingPlugin.Get()) plugin->ReportScore(rankingNo, score);
}

void RankingManager::ReportScore(int rankingNo, float score) {
    if (RankingPlugin* plugin = _rankingPlugin.Get()) plugin->ReportScore(rankingNo, score);
}

void RankingManager::ReportScore(int score) { ReportScore(1, score); }

// 12.5 is sent as 1250; the plugin cuts off what is left of a fraction.
void RankingManager::ReportScore(float score) { ReportScore(1, score * 100.0f); }

void RankingManager::ReportScore(const Decimal& score) {
    const auto hundredfold = score.Times(100);
    // A decimal too large to multiply is beyond any float score as well.
    const float beyond = score.ToFloat() < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    // The infinity keeps the sign of the score, and the plugin's TruncateScore turns it into the
    // largest or smallest int.
    ReportScore(1, hundredfold ? hundredfold->ToFloat() : beyond);
}
