#pragma once
// The clear/miss panel's skip button: after a miss of a stage never cleared, a reward video that
// pays out records the stage as cleared and starts the next one. It hides itself for a stage
// cleared before, stays disabled until the native side reports a ready video, and switches the
// retry button off while a video plays. Skipping the last stage leads to the ending.
#include "engine/core/GameObject.h"
#include "engine/core/Subscription.h"
#include "src/ui/UIButtonAssistant.h"

class SkipLevelButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<SkipLevelButtonAssistant>& f);

    void Awake() override;
    void Start() override;
    /// _isEnabled changes only through the handlers below; it does not follow scene fades.
    void Update() override {}
    void LateUpdate() override;
    void OnDisable() override;

    void AdManager_RewardVideoLoaded();
    void OnSKipClicked();
    void AdManager_RewardVideoCompleted(bool isSuccess);
    void ToNextStage();

private:
    void SetRetryButtonOn(bool on);
    void Unsubscribe();

    engine::Ref<engine::GameObject> retryButton;
    engine::Subscription _loadedId;
    engine::Subscription _completedId;
    int _shownState = -1;  // what the event stream was last told: 0 disabled, 1 enabled
};
