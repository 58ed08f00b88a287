#include "src/game/GameStartup.h"

#include <cstdio>

#include "engine/app/App.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "src/core/ValueData.h"
#include "src/debug/FPSTest.h"
#include "src/debug/UICheat.h"
#include "src/game/AutoPlayer.h"
#include "src/game/CacheManager.h"

void GameStartup::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::App::AddStartHook(&GameStartup::Prepare);
}

bool GameStartup::Prepare(engine::Runtime& runtime, const engine::AppOptions& options) {
    if (options.stage > 0) {
        const std::string scene = ValueData::GetStageName(options.stage);
        if (!runtime.Content().HasScene(scene)) {
            std::fprintf(stderr, "wigdrop: stage %d is played in the scene %s, which does not exist (no scenes/%s.json)\n",
                         options.stage, scene.c_str(), scene.c_str());
            return false;
        }
        engine::GameObject* holder = runtime.CreateObject("CacheManager");
        auto* cache = holder->AddComponent<CacheManager>();
        cache->StageNo = options.stage;
    }
    UICheat::SetAllowed(options.cheats);
    if (options.fps) {
        engine::GameObject* overlay = runtime.CreateObject("FPSTest");
        runtime.DontDestroyOnLoad(overlay);
        overlay->AddComponent<FPSTest>();
    }
    if (options.autoplay) {
        engine::GameObject* player = runtime.CreateObject("AutoPlayer");
        runtime.DontDestroyOnLoad(player);
        player->AddComponent<AutoPlayer>();
    }
    return true;
}
