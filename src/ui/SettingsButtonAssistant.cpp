/*
 * One press handler serves both directions: it shows or hides the panel by isOpen, and a closing
 * button then has the records and UserSettings save.
 */
#include "src/ui/SettingsButtonAssistant.h"

#include "engine/core/GameObject.h"
#include "engine/core/UserSettings.h"
#include "engine/ui/UIPanel.h"
#include "src/data/SettingDataManager.h"
#include "src/ui/UIButtonAssistantFields.h"
#include "src/ui/Window.h"

WIGDROP_COMPONENT(SettingsButtonAssistant);

void SettingsButtonAssistant::DeclareFields(engine::FieldList<SettingsButtonAssistant>& f) {
    DeclareAssistantFields(f);
    f.Add("SettingsPanel", &SettingsButtonAssistant::SettingsPanel).Add("isOpen", &SettingsButtonAssistant::isOpen);
}

void SettingsButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnPressed(); });
}

void SettingsButtonAssistant::OnPressed() {
    if (engine::UIPanel* panel = SettingsPanel.Get()) {
        Window::SetShown(panel->gameObject(), isOpen);
    } else {
        DebugLog::LogError("SettingsButtonAssistant on '" + gameObject()->Name() + "' has no SettingsPanel");
    }
    // Saving does not depend on the panel: a closing button without one logs the error and still
    // writes.
    if (!isOpen) {
        if (SettingDataManager* settings = SettingDataManager::Instance()) settings->Synchronism();
        engine::UserSettings::Save();
    }
}
