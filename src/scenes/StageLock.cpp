#include "src/scenes/StageLock.h"

#include <string>

#include "src/core/StageContent.h"
#include "src/data/GameDataManager.h"

bool StageLock::IsLocked(int stageNo) { return !StageContent::IsBuilt(stageNo) || IsLocked(stageNo, LoadBest()); }

int StageLock::LoadBest() {
    // An unreadable record reads as no stage cleared, with one message from the records.
    GameDataManager* records = GameDataManager::Instance();
    return records ? records->LoadHighScore() : GameDataManager::HIGH_SCORE_DEFULT;
}
