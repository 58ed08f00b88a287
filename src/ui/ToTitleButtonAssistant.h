#pragma once
// Back to the title; on the title's skin panel it closes the panel instead and shows the next
// bald man.
#include "src/ui/UIButtonAssistant.h"

class ToTitleButtonAssistant : public UIButtonAssistant {
public:
    enum class Location : int { Game = 0, Result = 1, StageSelect = 2, Skin = 3 };

    static void DeclareFields(engine::FieldList<ToTitleButtonAssistant>& f);
    void Awake() override;
    void OnPressed();

private:
    Location _location = Location::Game;
};
