/*
 * Hands the chosen stage from the select screen to the game through CacheManager, then asks
 * SceneManager for the move. Without either manager no move starts.
 */
#include "src/scenes/StageSelection.h"

#include "src/core/DebugLog.h"
#include "src/core/SceneName.h"
#include "src/game/CacheManager.h"
#include "src/scenes/SceneManager.h"

void StageSelection::Select(int stageNo) {
    SceneManager* scenes = SceneManager::Instance();
    if (!scenes) return;
    if (scenes->IsFading()) return;
    CacheManager* cache = CacheManager::Instance();
    if (!cache) {
        DebugLog::LogError("No cache manager to carry the stage number into the game.");
        return;
    }
    // Written before the move is requested, so the values are in place when the game loads.
    cache->StageNo = stageNo;
    cache->NeetToShowHelp = true;
    scenes->MoveSceneFade(SceneName::GAME);
}

void StageSelection::BackTitle() {
    if (SceneManager* scenes = SceneManager::Instance()) scenes->MoveSceneFade(SceneName::TITLE);
}
