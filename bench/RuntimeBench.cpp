#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {
class Spinner : public engine::Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0.0f;
};
} // namespace

// One frame of 1,000 objects, each with one updating component: the runtime's per-component
// overhead is this figure over 1,000 (less the trivial Update body).
static void BM_Frame1000Updaters(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.CreateScene("Bench");
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) runtime.CreateObject("o")->AddComponent<Spinner>();
    runtime.Step(1.0f / 60.0f);
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Frame1000Updaters)->Arg(1000);
