/*
 * Saves the vibration setting on a press and keeps a pair of buttons in step with it: Start picks
 * the visible one from the saved setting, and a press swaps the two.
 */
#include "src/ui/HapticButtonAssistant.h"

#include "src/data/SettingDataManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(HapticButtonAssistant);

void HapticButtonAssistant::DeclareFields(engine::FieldList<HapticButtonAssistant>& f) {
    DeclareAssistantFields(f);
    f.Add("_anotherButton", &HapticButtonAssistant::_anotherButton).Add("_isOn", &HapticButtonAssistant::_isOn);
}

void HapticButtonAssistant::Awake() {
    // The setting changes before the click sound is queued, so the sound follows the new setting.
    AddClickHandler([this] { OnPressed(); });
    UIButtonAssistant::Awake();
}

void HapticButtonAssistant::Start() {
    // With vibration saved as on, the button with _isOn true hides itself and the one with false
    // stays.
    if (SettingDataManager* settings = SettingDataManager::Instance()) gameObject()->SetActive(_isOn != settings->LoadIsHaptic());
}

void HapticButtonAssistant::OnPressed() {
    if (SettingDataManager* settings = SettingDataManager::Instance()) settings->SaveIsHaptic(_isOn);
    // The saved setting now equals _isOn, the same state in which Start would hide this button.
    gameObject()->SetActive(false);
    if (engine::GameObject* other = _anotherButton.Get()) other->SetActive(true);
}
