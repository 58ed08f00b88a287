/*
 * Holds no state of its own: the play count is forwarded to GameDataManager, while the first-play
 * flag goes straight to the preference store and needs no component.
 */
#include "src/data/UserData.h"

#include "engine/prefs/Prefs.h"
#include "src/data/GameDataManager.h"

int UserData::PlayCount() {
    GameDataManager* records = GameDataManager::Instance();
    return records ? records->LoadPlayCount() : 0;
}

void UserData::SetPlayCount(int value) {
    if (GameDataManager* records = GameDataManager::Instance()) records->SavePlayCount(value);
}

int UserData::FirstCount() { return engine::Prefs::GetInt(FirstCountKey, 0); }

void UserData::SetFirstCount(int value) { engine::Prefs::SetInt(FirstCountKey, value); }
