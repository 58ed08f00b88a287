#pragma once
// The clear/miss panel's retry button: the same stage again, without its help. It can be pressed
// once: it does not follow the scene fade, and switches itself and the skip button off.
#include "engine/core/GameObject.h"
#include "src/ui/UIButtonAssistant.h"

class RetryButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<RetryButtonAssistant>& f);
    void Awake() override;
    void Update() override {}
    void OnPressed();

private:
    engine::Ref<engine::GameObject> skipButton;
};
