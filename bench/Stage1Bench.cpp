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
    // Put the head under the wig as it falls and let it land and settle there.
    bool landed = false;
    for (int i = 0; i < 600 && !landed; ++i) {
        runtime.Step(1.0f / 60.0f);
        GameManager* gm = GameManager::CachedInstance();
        Wig* wig = gm ? gm->RegisteredWig() : nullptr;
        Player* head = gm ? gm->RegisteredPlayer() : nullptr;
        if (!wig || !head) continue;
        const engine::Vector3 p = head->transform().Position();
        head->transform().SetPosition({wig->transform().Position().x, p.y, p.z});
        landed = wig->TouchingFragmentCount() > 0;
    }
    if (!landed) {
        state.SkipWithError("the wig did not land on the head");
        return;
    }
    // The count-down would end the game after 3 s; the frames measured are frames of play.
    if (RidingCounter* counter = runtime.FindObjectOfType<RidingCounter>()) counter->SetEnabled(false);
    GameManager* gm = GameManager::CachedInstance();
    Wig* wig = gm->RegisteredWig();
    Player* head = gm->RegisteredPlayer();
    // Keep the head under the wig, as a player does.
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
    for (int i = 0; i < 60; ++i) {
        follow();
        runtime.Step(1.0f / 60.0f);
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
