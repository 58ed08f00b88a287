#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/game/CacheManager.h"
#include "src/game/GameManager.h"
#include "src/game/RidingCounter.h"
#include "src/gimmicks/RandomSoapBubbleBreaker.h"
#include "src/gimmicks/SoapBubble.h"

// One headless frame of stage 11 while its three soap bubbles float, each carrying a wig of 20
// kinematic pieces that its Update moves with it: the heaviest steady frame of the heat, water
// and bubble stages (60 pieces, a random draw per bubble and axis, no drawing). The breaker is
// held so the bubbles stay whole however long the measurement runs.
static void BM_SoapBubbleStageFrame(benchmark::State& state) {
    engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
    engine::Runtime runtime({WIGDROP_CONTENT_DIR});
    runtime.CreateObject("CacheManager")->AddComponent<CacheManager>()->StageNo = 11;
    if (!runtime.LoadSceneNow("Game")) {
        state.SkipWithError("the scene Game does not load");
        return;
    }
    GameManager* gm = nullptr;
    for (int i = 0; i < 120; ++i) {
        runtime.Step(1.0f / 60.0f);
        if (auto* breaker = runtime.FindObjectOfType<RandomSoapBubbleBreaker>()) breaker->SetEnabled(false);
        if (auto* counter = runtime.FindObjectOfType<RidingCounter>()) counter->SetEnabled(false);
        gm = GameManager::CachedInstance();
    }
    const auto bubbles = runtime.FindObjectsOfType<SoapBubble>();
    if (!gm || !gm->IsPlayingGame() || bubbles.size() != 3) {
        state.SkipWithError("stage 11 is not playing with its three bubbles");
        return;
    }
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    int floating = 0;
    for (const SoapBubble* b : runtime.FindObjectsOfType<SoapBubble>()) floating += b->IsMoving();
    state.counters["floating"] = floating;
    engine::Log::SetSink({});
}
BENCHMARK(BM_SoapBubbleStageFrame)->Unit(benchmark::kMicrosecond);
