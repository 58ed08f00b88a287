#pragma once
// The title's start button: on to the stage select.
#include "src/ui/UIButtonAssistant.h"

class GameStartButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<GameStartButtonAssistant>& f) { DeclareAssistantFields(f); }
    void Awake() override;
    void OnPressed();
};
