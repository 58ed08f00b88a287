/*
 * Keeps a pair of buttons in step with the saved mute flag. Start leaves on the button whose press
 * would change the flag, and each press saves the flag and swaps the two.
 */
#include "src/ui/SoundButtonAssistant.h"

#include "src/data/SettingDataManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(SoundButtonAssistant);

void SoundButtonAssistant::DeclareFields(engine::FieldList<SoundButtonAssistant>& f) {
    DeclareAssistantFields(f);
    f.Add("_anotherButton", &SoundButtonAssistant::_anotherButton).Add("_isMuteButton", &SoundButtonAssistant::_isMuteButton);
}

void SoundButtonAssistant::Awake() {
    // The setting changes before the click sound is queued, so the sound follows the new setting.
    AddClickHandler([this] { OnPressed(); });
    UIButtonAssistant::Awake();
}

void SoundButtonAssistant::Start() {
    // While muted, the mute button (true != true) goes off and the other (false != true) stays on.
    if (SettingDataManager* settings = SettingDataManager::Instance()) gameObject()->SetActive(_isMuteButton != settings->LoadIsMute());
}

void SoundButtonAssistant::OnPressed() {
    if (SettingDataManager* settings = SettingDataManager::Instance()) settings->SaveIsMute(_isMuteButton);
    gameObject()->SetActive(false);
    if (engine::GameObject* other = _anotherButton.Get()) other->SetActive(true);
}
