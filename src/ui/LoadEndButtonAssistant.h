#pragma once
// The continue button of the loading screen: on to the game.
#include "src/ui/UIButtonAssistant.h"

class LoadEndButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<LoadEndButtonAssistant>& f) { DeclareAssistantFields(f); }
    void Awake() override;
    void OnPressed();
};
