/*
 * Closes a game in one pass through Start. A single value from Score() goes to the record, the
 * leaderboard and the event log. The record is updated early because its result decides the badge
 * and the review prompt. Managers are looked up as singletons, and a missing one costs only the
 * steps that need it.
 */
#include "src/scenes/ResultManger.h"

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UILabel.h"
#include "src/audio/BGMManager.h"
#include "src/core/AudioName.h"
#include "src/core/DebugLog.h"
#include "src/data/DataFormatError.h"
#include "src/data/GameDataManager.h"
#include "src/game/CacheManager.h"
#include "src/native/CommonNativeManager.h"
#include "src/native/RankingManager.h"

WIGDROP_COMPONENT(ResultManger);

void ResultManger::DeclareFields(engine::FieldList<ResultManger>& f) {
    f.Add("_resultLabel", &ResultManger::_resultLabel)
        .Add("_bestLabel", &ResultManger::_bestLabel)
        .Add("_bestScoreEffect", &ResultManger::_bestScoreEffect)
        .Add("_newRecordBatch", &ResultManger::_newRecordBatch);
}

void ResultManger::Awake() {
    // Removes only this component, so the object and whatever else is on it stay.
    if (Instance() != this) engine::Runtime::Current().Destroy(this);
}

// Clearing stage 7 gives 7; a miss on stage 7 gives 0, as does a missing cache.
int ResultManger::Score() {
    const CacheManager* cache = CacheManager::Instance();
    return cache && cache->IsClear ? cache->StageNo : 0;
}

void ResultManger::Start() {
    if (BGMManager* music = BGMManager::Instance()) music->PlayBGM(AudioName::BGM_RESULT, 0.9f);
    const int score = Score();
    bool newBest = false;
    if (GameDataManager* records = GameDataManager::Instance()) {
        try {
            // If this throws, newBest stays false: the error is logged and the score is still
            // reported, but there is no badge and no review prompt.
            newBest = records->UpdateHighScore(score);
        } catch (const DataFormatError& e) {
            DebugLog::LogError(std::string("the best stage cannot be recorded: ") + e.what());
        }
        // Outside the try block, so it also runs after a failed update.
        records->Synchronism();
    }
    const CacheManager* cache = CacheManager::Instance();
    // Set in both directions, so an effect left active in the scene is switched off after a miss.
    if (engine::GameObject* effect = _bestScoreEffect.Get()) effect->SetActive(cache && cache->IsClear);
    // A badge that no code shows would never be seen: it marks the new best.
    if (engine::GameObject* badge = _newRecordBatch.Get()) badge->SetActive(newBest);
    if (newBest) {
        if (CommonNativeManager* native = CommonNativeManager::Instance()) native->ShowReviewPopUp();
    }
    // A miss is reported too, as 0. The int overload is chosen, so the stage number is not
    // multiplied by 100.
    if (RankingManager* ranking = RankingManager::Instance()) ranking->ReportScore(score);
    engine::EventLog::Emit("result_screen", {{"score", score}, {"newBest", newBest}});
}
