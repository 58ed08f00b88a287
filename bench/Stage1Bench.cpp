#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "src/game/CacheManager.h"
#include "src/game/GameManager.h"
#include "src/game/Wig.h"

// One headless frame of stage 1 with the wig resting on the head: the game's per-frame cost
// with physics, contacts, the wig's passes and the in-game screens, without drawing. At 1/60 s
// per frame, simulated seconds per real second = 1 / (60 × this figure).
static void BM_Stage1Frame(benchmark::State& state) {
    engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
    engine::Runtime runtime({WIGDROP_CONTENT_DIR});
    engine::GameObject* holder = runtime.CreateObject("CacheManager");
    holder->AddComponent<CacheManager>()->StageNo = 1;
    if (!runtime.LoadSceneNow("Game")) {
        state.SkipWithError("the scene Game does not load");
        return;
    }
    // Let the wig land on the head, which stays under it at the start position.
    for (int i = 0; i < 600; ++i) {
        runtime.Step(1.0f / 60.0f);
        GameManager* gm = GameManager::CachedInstance();
        Wig* wig = gm ? gm->RegisteredWig() : nullptr;
        if (wig && wig->TouchingFragmentCount() > 0) break;
    }
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    engine::Log::SetSink({});
}
BENCHMARK(BM_Stage1Frame)->Unit(benchmark::kMicrosecond);
