/*
 * Sets the result captions once, in Awake, from the clear flag and stage number in CacheManager;
 * nothing here refreshes them later.
 */
#include "src/game/GameClear.h"

#include "src/audio/BGMManager.h"
#include "src/core/AudioName.h"
#include "src/core/StageContent.h"
#include "src/game/CacheManager.h"

WIGDROP_COMPONENT(GameClear);

void GameClear::DeclareFields(engine::FieldList<GameClear>& f) {
    f.Add("lblClear", &GameClear::lblClear).Add("lblFailed", &GameClear::lblFailed).Add("lblComingSoon", &GameClear::lblComingSoon);
}

// Creation runs when the panel is first shown, after the result step has set the clear flag.
void GameClear::Awake() {
    CacheManager* cache = CacheManager::Instance();
    // Without a cache the outcome counts as a miss, so only lblFailed shows.
    const bool cleared = cache && cache->IsClear;
    const bool last = cache && StageContent::IsLastPlayable(cache->StageNo);
    if (engine::GameObject* o = lblClear.Get()) o->SetActive(cleared);
    if (engine::GameObject* o = lblFailed.Get()) o->SetActive(!cleared);
    // Joins lblClear when the last playable stage is cleared; a miss there shows lblFailed alone.
    if (engine::GameObject* o = lblComingSoon.Get()) o->SetActive(cleared && last);
    if (BGMManager* bgm = BGMManager::Instance()) bgm->PlayBGM(AudioName::BGM_RESULT, BGMManager::BGM_FADE_SPEED_RATE_HIGH);
}
