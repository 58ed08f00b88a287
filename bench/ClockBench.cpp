/*
 * Times one clock update per iteration: a fixed 1/60 s frame, then its delta read back.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Time.h"

static void BM_ClockBeginFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::Time::BeginFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(engine::Time::DeltaTime());
    }
}
BENCHMARK(BM_ClockBeginFrame);
