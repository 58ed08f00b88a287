#pragma once
// A sound button: the mute button (_isMuteButton true) mutes, the other unmutes.
// A pair of these, each naming the other, shows exactly the button that changes the setting.
#include "engine/core/GameObject.h"
#include "src/ui/UIButtonAssistant.h"

class SoundButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<SoundButtonAssistant>& f);
    void Awake() override;
    void Start() override;
    void OnPressed();

private:
    engine::Ref<engine::GameObject> _anotherButton;
    bool _isMuteButton = false;
};
