#pragma once
// A vibration button: the one with _isOn true switches vibration on, the other off.
// A pair of these, each naming the other, shows exactly the button that changes the setting.
#include "engine/core/GameObject.h"
#include "src/ui/UIButtonAssistant.h"

class HapticButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<HapticButtonAssistant>& f);
    void Awake() override;
    void Start() override;
    void OnPressed();

private:
    engine::Ref<engine::GameObject> _anotherButton;
    bool _isOn = false;
};
