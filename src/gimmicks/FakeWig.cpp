/*
 * Finds the sprite for the chosen skin and puts it on the decoy's pieces. The skin id gives a hair
 * index, and the index picks a sprite name from the GameManager's list.
 */
#include "src/gimmicks/FakeWig.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/DebugLog.h"
#include "src/core/ValueData.h"
#include "src/data/GameDataManager.h"
#include "src/game/GameManager.h"
#include "src/game/WigFragmentObject.h"

WIGDROP_COMPONENT(FakeWig);

void FakeWig::SetHairSkin() {
    GameDataManager* data = GameDataManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!data || !gm) {
        DebugLog::LogWarning("FakeWig: no game data or game manager");
        return;
    }
    const int skin = data->LoadPlayerSkin();
    // Both indexes are checked before use; one out of range leaves the pieces with the sprites
    // they came with.
    if (skin < 0 || skin >= ValueData::SKIN_NUM) return;
    const int hair = ValueData::HairSkinsBySkinId[static_cast<size_t>(skin)];
    if (hair < 0 || hair >= static_cast<int>(gm->HairSkins.size())) return;
    const std::string& sprite = gm->HairSkins[static_cast<size_t>(hair)];
    for (WigFragmentObject* piece : gameObject()->GetComponentsInChildren<WigFragmentObject>()) {
        // One renderer is dressed per piece, even if it has more below it.
        if (auto* renderer = piece->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true)) {
            renderer->SetSprite(sprite);
        }
    }
}
