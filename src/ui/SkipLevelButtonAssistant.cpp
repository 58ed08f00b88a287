/*
 * Carries a skip from the click to the next scene. Awake subscribes to both ad events, Start hides
 * the button when the best stage has reached the current one, and a click turns off this button
 * and the retry button and asks for the video. The completion then either records the stage and
 * moves on, or turns the retry button on again and asks anew whether a video is ready. The steps
 * share CacheManager's StageNo as the current stage.
 */
#include "src/ui/SkipLevelButtonAssistant.h"

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/ui/UIButton.h"
#include "src/core/DebugLog.h"
#include "src/core/SceneName.h"
#include "src/core/StageContent.h"
#include "src/data/DataFormatError.h"
#include "src/data/GameDataManager.h"
#include "src/game/CacheManager.h"
#include "src/native/AdManager.h"
#include "src/scenes/SceneManager.h"
#include "src/scenes/StageLock.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(SkipLevelButtonAssistant);

void SkipLevelButtonAssistant::DeclareFields(engine::FieldList<SkipLevelButtonAssistant>& f) {
    DeclareAssistantFields(f);
    f.Add("retryButton", &SkipLevelButtonAssistant::retryButton);
}

namespace {
bool CanShowVideo() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->CheckCanShowVideo();
}

int StageNo() {
    const CacheManager* cache = CacheManager::Instance();
    return cache ? cache->StageNo : 1;
}
} // namespace

void SkipLevelButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnSKipClicked(); });
    // Once, at creation: switching the button on again does not subscribe it again.
    engine::Ref<SkipLevelButtonAssistant> self(this);
    _loadedId = AdManager::RewardVideoLoaded.Add([self] {
        if (SkipLevelButtonAssistant* b = self.Get()) b->AdManager_RewardVideoLoaded();
    });
    _completedId = AdManager::RewardVideoComplete.Add([self](bool success) {
        if (SkipLevelButtonAssistant* b = self.Get()) b->AdManager_RewardVideoCompleted(success);
    });
}

void SkipLevelButtonAssistant::Start() {
    // With a best stage of 7, stages 1 to 7 hide the button and stage 8 keeps it.
    if (StageLock::LoadBest() >= StageNo()) {
        engine::EventLog::Emit("skip_button", {{"state", "hidden"}});
        gameObject()->SetActive(false);
        return;
    }
    _isEnabled = CanShowVideo();
}

void SkipLevelButtonAssistant::LateUpdate() {
    UIButtonAssistant::LateUpdate();
    const int state = _isEnabled ? 1 : 0;
    // _shownState starts at -1, which matches neither state, so the first pass logs an event
    // whatever the state is.
    if (state == _shownState) return;
    _shownState = state;
    engine::EventLog::Emit("skip_button", {{"state", _isEnabled ? "enabled" : "disabled"}});
}

void SkipLevelButtonAssistant::OnDisable() { Unsubscribe(); }

void SkipLevelButtonAssistant::Unsubscribe() {
    // A zero id means nothing is subscribed; zeroing both below makes a second call do nothing.
    if (_loadedId) AdManager::RewardVideoLoaded.Remove(_loadedId);
    if (_completedId) AdManager::RewardVideoComplete.Remove(_completedId);
    _loadedId = 0;
    _completedId = 0;
}

void SkipLevelButtonAssistant::AdManager_RewardVideoLoaded() { _isEnabled = true; }

void SkipLevelButtonAssistant::OnSKipClicked() {
    // Both buttons go off before the request, so a completion arriving within ShowRewardVideo
    // itself is not overwritten afterwards.
    _isEnabled = false;
    SetRetryButtonOn(false);
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewardVideo();
}

void SkipLevelButtonAssistant::AdManager_RewardVideoCompleted(bool isSuccess) {
    // Logged before ToNextStage raises StageNo, so the event names the stage that was skipped.
    engine::EventLog::Emit("skip_video", {{"stage", StageNo()}, {"success", isSuccess}});
    if (isSuccess) {
        ToNextStage();
        return;
    }
    _isEnabled = CanShowVideo();
    SetRetryButtonOn(true);
}

void SkipLevelButtonAssistant::SetRetryButtonOn(bool on) {
    engine::GameObject* retry = retryButton.Get();
    // Does nothing if the reference is unset or its object has no UIButton.
    if (engine::UIButton* button = retry ? retry->GetComponent<engine::UIButton>() : nullptr) button->SetEnabled(on);
}

// For stage 7 it passes 7 to UpdateHighScore, saves, sets StageNo to 8 and fades to the game
// scene. For the last playable stage StageNo stays as it is, and IsClear is set before the fade to
// the result scene.
void SkipLevelButtonAssistant::ToNextStage() {
    GameDataManager* records = GameDataManager::Instance();
    CacheManager* cache = CacheManager::Instance();
    const int stageNo = StageNo();
    if (records) {
        try {
            records->UpdateHighScore(stageNo);
        } catch (const DataFormatError& e) {
            // A format error is logged and does not stop the skip: the save and the scene change
            // still follow.
            DebugLog::LogError(std::string("the skipped stage cannot be recorded: ") + e.what());
        }
        // The skip is paid for with a video: it must not be lost to a crash on the way on.
        records->Synchronism();
    }
    SceneManager* scenes = SceneManager::Instance();
    // After the last stage there is none to load: the skip counts as the clear that ends the game.
    if (StageContent::IsLastPlayable(stageNo)) {
        if (cache) cache->IsClear = true;
        if (scenes) scenes->MoveSceneFade(SceneName::RESULT);
        return;
    }
    if (cache) {
        cache->StageNo = stageNo + 1;
        cache->NeetToShowHelp = false;
    }
    if (scenes) scenes->MoveSceneFade(SceneName::GAME);
}
