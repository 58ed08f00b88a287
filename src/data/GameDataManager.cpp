#include "src/data/GameDataManager.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"

WIGDROP_COMPONENT(GameDataManager);

int GameDataManager::LoadPlayCount() { return Load(PLAY_COUNT_KEY, PLAY_COUNT_DEFULT); }

void GameDataManager::IncreasePlayCount() {
    const int count = LoadPlayCount();
    SavePlayCount(count >= PLAY_COUNT_MAX ? PLAY_COUNT_MAX : count + 1);
}

void GameDataManager::SavePlayCount(int value) { Save(PLAY_COUNT_KEY, std::min(value, PLAY_COUNT_MAX)); }

int GameDataManager::LoadHighScore() { return Load(HIGH_SCORE_KEY, HIGH_SCORE_DEFULT); }

bool GameDataManager::UpdateHighScore(int score) {
    // The best is written through the float form; for a stage number that is plain digits,
    // which the integer load reads back.
    const float old = static_cast<float>(LoadHighScore());
    const float s = static_cast<float>(score);
    Save(HIGH_SCORE_KEY, old >= s ? old : s);
    return s > old;
}

void GameDataManager::SavePlayerFriction(float value) { Save(PLAYER_FRICTION_KEY, value); }
float GameDataManager::LoadPlayerFriction() { return Load(PLAYER_FRICTION_KEY, PLAYER_FRICTION_DFT); }
void GameDataManager::SaveWigFriction(float value) { Save(WIG_FRICTION_KEY, value); }
float GameDataManager::LoadWigFriction() { return Load(WIG_FRICTION_KEY, WIG_FRICTION_DFT); }
void GameDataManager::SavePlayerSkin(int skinId) { Save(PLAYER_SKIN_KEY, skinId); }
int GameDataManager::LoadPlayerSkin() { return Load(PLAYER_SKIN_KEY, PLAYER_SKIN_DFT); }
void GameDataManager::SavePlayerSize(float value) { Save(PLAYER_SIZE_KEY, value); }
float GameDataManager::LoadPlayerSize() { return Load(PLAYER_SIZE_KEY, PLAYER_SIZE_DFT); }
