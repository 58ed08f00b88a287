/*
 * Gives the particle emitter the hair sprite that belongs to a head skin. Awake finds the emitter,
 * then Start applies the saved skin through SetWgSkin, which can also be called later to change
 * it.
 */
#include "src/gimmicks/WigShower.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/ParticleEmitter.h"
#include "src/core/DebugLog.h"
#include "src/core/ValueData.h"
#include "src/data/GameDataManager.h"
#include "src/game/GameManager.h"

WIGDROP_COMPONENT(WigShower);

// The emitter draws its own particles, so it is also the renderer whose picture is changed.
void WigShower::Awake() { psWig = gameObject()->GetComponent<engine::ParticleEmitter>(); }

void WigShower::Start() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    SetWgSkin(data->LoadPlayerSkin());
}

void WigShower::SetWgSkin(int id) {
    engine::ParticleEmitter* emitter = psWig.Get();
    GameManager* gm = GameManager::Instance();
    // The id is checked before it indexes the table.
    if (!emitter || !gm || id < 0 || id >= ValueData::SKIN_NUM) {
        DebugLog::LogWarning("WigShower: no emitter, no game manager or an unknown skin");
        return;
    }
    // Two lookups: skin id to hair index, then hair index to sprite. An index outside HairSkins
    // leaves the sprite as it was.
    const int hair = ValueData::HairSkinsBySkinId[static_cast<size_t>(id)];
    if (hair < 0 || hair >= static_cast<int>(gm->HairSkins.size())) return;
    emitter->SetSprite(gm->HairSkins[static_cast<size_t>(hair)]);
}
