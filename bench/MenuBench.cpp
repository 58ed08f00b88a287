#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/scenes/SceneManager.h"

// One headless frame of the title with its buttons following the fade state: the menus'
// per-frame cost without drawing.
static void BM_TitleFrame(benchmark::State& state) {
    engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
    engine::Runtime runtime({WIGDROP_CONTENT_DIR, WIGDROP_GENERATED_CONTENT_DIR});
    if (!runtime.LoadSceneNow("Title")) {
        state.SkipWithError("the scene Title does not load");
        return;
    }
    for (int i = 0; i < 10; ++i) runtime.Step(1.0f / 60.0f);
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    engine::Log::SetSink(nullptr);
}
BENCHMARK(BM_TitleFrame);

// A whole scene move, Title to Title: 0.2 s dark, the load, 0.2 s bright.
static void BM_TitleMove(benchmark::State& state) {
    engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
    engine::Runtime runtime({WIGDROP_CONTENT_DIR, WIGDROP_GENERATED_CONTENT_DIR});
    if (!runtime.LoadSceneNow("Title")) {
        state.SkipWithError("the scene Title does not load");
        return;
    }
    runtime.Step(1.0f / 60.0f);
    for (auto _ : state) {
        SceneManager::Instance()->MoveSceneFade("Title");
        for (int i = 0; i < 26; ++i) runtime.Step(1.0f / 60.0f);
    }
    engine::Log::SetSink(nullptr);
}
BENCHMARK(BM_TitleMove)->Unit(benchmark::kMillisecond);
