#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/game/CacheManager.h"

// The first eight seconds of stage 3, headless: two ice blocks fall, both shatter on the head
// (four shards with new bodies each, the frozen wig thrown up with its colliders back after
// 0.5 s). Reported per frame, so it compares with the stage 1 frame; the scene load is not timed.
static void BM_IceStageFrames(benchmark::State& state) {
    engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
    constexpr int FRAMES = 480;
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::Runtime runtime({WIGDROP_CONTENT_DIR});
            runtime.CreateObject("CacheManager")->AddComponent<CacheManager>()->StageNo = 3;
            if (!runtime.LoadSceneNow("Game")) {
                state.SkipWithError("the scene Game does not load");
                break;
            }
            state.ResumeTiming();
            for (int i = 0; i < FRAMES; ++i) runtime.Step(1.0f / 60.0f);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frame_us"] = benchmark::Counter(static_cast<double>(FRAMES) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Log::SetSink({});
}
BENCHMARK(BM_IceStageFrames)->Unit(benchmark::kMillisecond);
