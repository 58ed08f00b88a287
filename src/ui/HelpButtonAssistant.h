#pragma once
// Shows a help picture in place of the main group.
#include "engine/core/GameObject.h"
#include "src/ui/UIButtonAssistant.h"

class HelpButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<HelpButtonAssistant>& f);
    void Awake() override;
    void OnPressed();

private:
    engine::Ref<engine::GameObject> _main;
    engine::Ref<engine::GameObject> _help;
};
