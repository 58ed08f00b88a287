#pragma once
// Chance draws over the game's one random source (engine::Random, seeded by --seed).
// A dictionary is an ordered list of (key, weight) entries: the order is the draw order.
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "src/core/DebugLog.h"

class ProbabilityCalclator {
public:
    static inline const char* DRAW_FAILED_MESSAGE = "抽選ができませんでした";

    static bool DetectFromPercent(int percent);
    /// True with a chance of `percent` in 100, honouring the decimals it is written with:
    /// 12.5 draws from 0 to 999 and is true below 125.
    static bool DetectFromPercent(float percent);
    /// The scale s = 10^d for the decimals d that `percent` is written with (for tests).
    static long long PercentScale(float percent);

    template <class K>
    static K DetermineFromDict(const std::vector<std::pair<K, int>>& targetDict) {
        std::vector<std::pair<K, float>> weights;
        weights.reserve(targetDict.size());
        for (const auto& [key, weight] : targetDict) weights.emplace_back(key, static_cast<float>(weight));
        return DetermineFromDict(weights);
    }

    /// One key, with a chance proportional to its weight. When the draw lands on the very end
    /// (or every weight is 0) the first key comes back and the failure is logged. An empty
    /// dictionary has no key: a default key comes back with a logged error.
    template <class K>
    static K DetermineFromDict(const std::vector<std::pair<K, float>>& targetDict) {
        if (targetDict.empty()) {
            DebugLog::LogError("DetermineFromDict: the dictionary is empty");
            return K{};
        }
        float sum = 0.0f;
        for (const auto& entry : targetDict) sum += entry.second;
        float r = engine::Random::Range(0.0f, sum);
        for (const auto& [key, weight] : targetDict) {
            r -= weight;
            if (r < 0.0f) return key;
        }
        DebugLog::LogError(DRAW_FAILED_MESSAGE);
        return targetDict.front().first;
    }
};
