#pragma once
// The base of a button that shows a reward video and hands the outcome to OnVideoSuccess. It is
// disabled until the native side reports a ready video; while a scene fade runs it stays off
// as every button does.
#include "engine/core/Subscription.h"
#include "src/ui/UIButtonAssistant.h"

class RewardButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<RewardButtonAssistant>& f);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void EnableMe(bool isEnable);
    void OnVideoLoaded();
    /// Asks for the video; the outcome arrives through AdManager_RewardVideoComplete.
    void ShowAdVideo();
    void AdManager_RewardVideoComplete(bool isSuccess);

protected:
    virtual void OnVideoSuccess(bool isSuccess) {}

private:
    bool _videoReady = false;
    engine::Subscription _loadedId;
    engine::Subscription _completeId;
};
