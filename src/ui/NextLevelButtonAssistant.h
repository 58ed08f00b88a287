#pragma once
// The clear panel's next-stage button. Shown only after a clear below the last stage; it then
// hides the retry and skip buttons. It can be pressed once (it does not follow the scene fade).
#include "engine/core/GameObject.h"
#include "src/ui/UIButtonAssistant.h"

class NextLevelButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<NextLevelButtonAssistant>& f);
    void Awake() override;
    void Update() override {}
    void OnPressed();

private:
    void ChooseResultButtons();

    bool _isSkip = false;  // kept for the scenes; not used
    engine::Ref<engine::GameObject> _skipButton;
    engine::Ref<engine::GameObject> _retryButton;
};
