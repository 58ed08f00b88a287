#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "src/game/CacheManager.h"
#include "src/game/GameManager.h"
#include "src/game/Player.h"
#include "src/game/RidingCounter.h"
#include "src/game/WigFragment.h"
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
    // Keep the head under the wig's pieces, as a player does, until it has landed and settled.
    // The count-down would end the game after 3 s; the frames measured are frames of play.
    if (RidingCounter* counter = runtime.FindObjectOfType<RidingCounter>()) counter->SetEnabled(false);
    GameManager* gm = nullptr;
    Wig* wig = nullptr;
    Player* head = nullptr;
    auto follow = [&] {
        float x = 0.0f;
        int n = 0;
        for (const auto& f : wig->WigFragments()) {
            if (!f) continue;
            x += f->transform().Position().x;
            ++n;
        }
        const engine::Vector3 p = head->transform().Position();
        if (n > 0) head->transform().SetPosition({x / static_cast<float>(n), p.y, p.z});
    };
    int landedFrames = 0;
    for (int i = 0; i < 900 && landedFrames < 90; ++i) {
        runtime.Step(1.0f / 60.0f);
        gm = GameManager::CachedInstance();
        wig = gm ? gm->RegisteredWig() : nullptr;
        head = gm ? gm->RegisteredPlayer() : nullptr;
        if (!wig || !head) continue;
        follow();
        if (wig->TouchingFragmentCount() > 0) ++landedFrames;
    }
    if (landedFrames < 90 || !gm->IsPlayingGame()) {
        state.SkipWithError("the wig did not come to rest on the head");
        return;
    }
    for (auto _ : state) {
        follow();
        runtime.Step(1.0f / 60.0f);
    }
    state.counters["touching"] = wig->TouchingFragmentCount();
    state.counters["playing"] = gm->IsPlayingGame() ? 1 : 0;
    engine::Log::SetSink({});
}
BENCHMARK(BM_Stage1Frame)->Unit(benchmark::kMicrosecond);
