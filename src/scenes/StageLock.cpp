#include "src/scenes/StageLock.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "src/core/StageContent.h"
#include "src/data/DataFormatError.h"
#include "src/data/GameDataManager.h"

namespace {
struct Reported final : engine::Service {
    bool once = false;
};
} // namespace

bool StageLock::IsLocked(int stageNo) { return !StageContent::IsBuilt(stageNo) || IsLocked(stageNo, LoadBest()); }

int StageLock::LoadBest() {
    GameDataManager* records = GameDataManager::Instance();
    if (!records) return GameDataManager::HIGH_SCORE_DEFULT;
    try {
        return records->LoadHighScore();
    } catch (const DataFormatError& e) {
        // Every stage button asks; once is enough to tell.
        bool& reported = engine::Services::Get<Reported>().once;
        if (reported) return GameDataManager::HIGH_SCORE_DEFULT;
        reported = true;
        engine::Log::Error(std::string("the best cleared stage cannot be read (") + e.what() +
                           "); the stage select opens only stage 1 and keeps the entry as it is");
        return GameDataManager::HIGH_SCORE_DEFULT;
    }
}
