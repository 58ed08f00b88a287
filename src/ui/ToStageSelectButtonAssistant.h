#pragma once
// Back to the stage select; also from the pause panel, so the game clock runs again.
#include "src/ui/UIButtonAssistant.h"

class ToStageSelectButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<ToStageSelectButtonAssistant>& f) { DeclareAssistantFields(f); }
    void Awake() override;
    void OnPressed();
};
