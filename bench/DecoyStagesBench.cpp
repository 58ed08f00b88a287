#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/game/CacheManager.h"
#include "src/game/RidingCounter.h"

// One headless frame of a decoy stage in its busiest stretch, without drawing: stage 14 while
// the cups shuffle (frames 60 to 300), stage 15 while the decoy and the real wig fall together
// (frames 30 to 200). The stage is loaded again, untimed, whenever the stretch is over.
static void BM_DecoyStageFrame(benchmark::State& state) {
    engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
    const int stage = static_cast<int>(state.range(0));
    const int from = stage == 14 ? 60 : 30;
    const int to = stage == 14 ? 300 : 200;
    std::unique_ptr<engine::Runtime> runtime;
    int frame = 0;
    auto load = [&] {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>(std::vector<std::string>{WIGDROP_CONTENT_DIR});
        runtime->CreateObject("CacheManager")->AddComponent<CacheManager>()->StageNo = stage;
        if (!runtime->LoadSceneNow("Game")) return false;
        for (frame = 0; frame < from; ++frame) runtime->Step(1.0f / 60.0f);
        // The count-down must not end the game inside the stretch.
        if (RidingCounter* counter = runtime->FindObjectOfType<RidingCounter>()) counter->SetEnabled(false);
        return true;
    };
    if (!load()) {
        state.SkipWithError("the scene Game does not load");
        return;
    }
    for (auto _ : state) {
        if (frame >= to) {
            state.PauseTiming();
            load();
            state.ResumeTiming();
        }
        runtime->Step(1.0f / 60.0f);
        ++frame;
    }
}
BENCHMARK(BM_DecoyStageFrame)->Arg(14)->Arg(15)->Unit(benchmark::kMicrosecond);
