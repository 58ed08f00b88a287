/*
 * Two ad events drive the enabled state: a loaded video turns the button on, and a completion
 * passes its result to OnVideoSuccess and asks the ad manager again. ShowAdVideo subscribes to the
 * completion just before its request, so a button that has not asked for a video does not hear the
 * outcome. OnDisable drops both subscriptions.
 */
#include "src/ui/RewardButtonAssistant.h"

#include "engine/ui/UIButton.h"
#include "src/native/AdManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(RewardButtonAssistant);

void RewardButtonAssistant::DeclareFields(engine::FieldList<RewardButtonAssistant>& f) { DeclareAssistantFields(f); }

namespace {
bool CanShowVideo() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->CheckCanShowVideo();
}
} // namespace

void RewardButtonAssistant::Start() { EnableMe(CanShowVideo()); }

// The widget follows the video's readiness, and the base's fade rule on top of it: the base's
// LateUpdate would otherwise overwrite what EnableMe set.
void RewardButtonAssistant::Update() {
    FollowSceneFade();
    // With _videoReady false the result is false, whatever the fade rule left in _isEnabled.
    _isEnabled = _isEnabled && _videoReady;
}

void RewardButtonAssistant::OnEnable() {
    engine::Ref<RewardButtonAssistant> self(this);
    _loadedId.Reset();
    _loadedId = AdManager::RewardVideoLoaded.Add([self] {
        if (RewardButtonAssistant* b = self.Get()) b->OnVideoLoaded();
    });
}

void RewardButtonAssistant::OnDisable() {
    _completeId.Reset();
    _loadedId.Reset();
}

void RewardButtonAssistant::EnableMe(bool isEnable) {
    _videoReady = isEnable;
    _isEnabled = isEnable;
    if (engine::UIButton* button = Button()) button->SetIsEnabled(isEnable);
}

void RewardButtonAssistant::OnVideoLoaded() { EnableMe(true); }

void RewardButtonAssistant::ShowAdVideo() {
    engine::Ref<RewardButtonAssistant> self(this);
    // Dropping an earlier subscription first keeps one completion from reaching OnVideoSuccess
    // twice when ShowAdVideo runs again before an outcome.
    _completeId.Reset();
    _completeId = AdManager::RewardVideoComplete.Add([self](bool success) {
        if (RewardButtonAssistant* b = self.Get()) b->AdManager_RewardVideoComplete(success);
    });
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewardVideo();
    EnableMe(false);
}

void RewardButtonAssistant::AdManager_RewardVideoComplete(bool isSuccess) {
    OnVideoSuccess(isSuccess);
    EnableMe(CanShowVideo());
    _completeId.Reset();
}
