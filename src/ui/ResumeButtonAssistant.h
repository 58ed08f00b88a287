#pragma once
// The pause panel's resume button.
#include "engine/core/GameObject.h"
#include "src/ui/UIButtonAssistant.h"

class ResumeButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<ResumeButtonAssistant>& f);
    void Awake() override;
    void OnPressed();

private:
    engine::Ref<engine::GameObject> _pausePanel;  // kept for the scenes; the game manager hides the panel
};
