#pragma once
// Opens (isOpen true) or closes (isOpen false) the settings panel; closing writes the settings
// to disk (the records and the desktop settings file).
#include "engine/core/Object.h"
#include "src/ui/UIButtonAssistant.h"

namespace engine {
class UIPanel;
}

class SettingsButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<SettingsButtonAssistant>& f);
    void Awake() override;
    void OnPressed();

    engine::Ref<engine::UIPanel> SettingsPanel;
    bool isOpen = true;
};
