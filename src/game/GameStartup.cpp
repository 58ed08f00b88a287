#include "src/game/GameStartup.h"

#include <cstdio>

#include "engine/app/App.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "src/core/ValueData.h"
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
    if (options.autoplay) {
        const std::string name = options.autoplaySkill.empty() ? "expert" : options.autoplaySkill;
        const std::optional<AutoPlayer::Skill> skill = AutoPlayer::SkillByName(name);
        if (!skill) {
            std::fprintf(stderr, "wigdrop: --autoplay=%s: the skill is %s\n", name.c_str(), AutoPlayer::SKILL_NAMES);
            return false;
        }
        engine::GameObject* player = runtime.CreateObject("AutoPlayer");
        runtime.DontDestroyOnLoad(player);
        player->AddComponent<AutoPlayer>()->SetSkill(*skill);
    }
    return true;
}
