#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/gimmicks/Eagle.h"

// One headless frame of stage 6 once its eagles fly in a steady stream (about three in the air,
// each with a twenty-piece wig on its hinge, one made and one removed every two seconds): the
// cost the eagles add to a frame of play, without drawing or
// the in-game screens.
static void BM_EagleStageFrame(benchmark::State& state) {
    engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
    engine::Runtime runtime({WIGDROP_CONTENT_DIR});
    // The stage scene alone, without the game around it: no result ends the stream.
    if (!runtime.LoadSceneNow("Stage7")) {
        state.SkipWithError("the scene Stage7 does not load");
        return;
    }
    for (int i = 0; i < 60 * 8; ++i) runtime.Step(1.0f / 60.0f);
    if (runtime.FindObjectsOfType<Eagle>().size() < 2) {
        state.SkipWithError("no stream of eagles");
        return;
    }
    size_t eagles = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        runtime.Step(1.0f / 60.0f);
        eagles += runtime.FindObjectsOfType<Eagle>().size();
        ++frames;
    }
    state.counters["eagles"] = frames ? static_cast<double>(eagles) / static_cast<double>(frames) : 0.0;
    engine::Log::SetSink({});
}
BENCHMARK(BM_EagleStageFrame)->Unit(benchmark::kMicrosecond);
