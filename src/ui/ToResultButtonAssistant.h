#pragma once
// The clear panel's way to the ending: shown only after a clear of the last stage (where there is
// no next stage), it moves to the scene "Result". It can be pressed once.
#include "src/ui/UIButtonAssistant.h"

class ToResultButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<ToResultButtonAssistant>& f);
    void Awake() override;
    void Start() override;
    void Update() override {}
    void OnPressed();
};
