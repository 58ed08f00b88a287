#pragma once
// The in-game pause button. Takes presses only while a game is being played. Outside "Game"
// (a stage scene opened on its own) it starts the scene over instead.
#include "src/ui/UIButtonAssistant.h"

class PauseButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<PauseButtonAssistant>& f) { DeclareAssistantFields(f); }
    void Awake() override;
    void Update() override;
    void OnPressed();
};
