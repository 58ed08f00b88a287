/*
 * Picks the ending picture once, in Start, from the cached outcome of the game and sets it on the
 * UISprite of the same object.
 */
#include "src/scenes/ResultSprite.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "src/core/DebugLog.h"
#include "src/core/ValueData.h"
#include "src/game/CacheManager.h"

WIGDROP_COMPONENT(ResultSprite);

std::string ResultSprite::PictureFor(bool cleared, int stageNo) {
    if (!cleared) return "ending_gameover";
    // If STAGE_NUM were 30, clearing stage 30 would give ending_allclear and stage 29
    // ending_clear.
    return stageNo == ValueData::STAGE_NUM ? "ending_allclear" : "ending_clear";
}

void ResultSprite::Start() {
    engine::UISprite* sprite = gameObject()->GetComponent<engine::UISprite>();
    if (!sprite) {
        DebugLog::LogWarning("ResultSprite on '" + gameObject()->Name() + "' has no UISprite");
        return;
    }
    const CacheManager* cache = CacheManager::Instance();
    // Without a cache the game counts as not cleared, so the game-over picture is used and the
    // stage number 1 has no effect.
    sprite->SetSpriteName(PictureFor(cache && cache->IsClear, cache ? cache->StageNo : 1));
    sprite->MakePixelPerfect();
}
