#pragma once
// The title's advertisement button: the native side shows a full-screen advertisement.
#include "src/ui/UIButtonAssistant.h"

class TitleAdButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<TitleAdButtonAssistant>& f);
    void Awake() override;
    void OnPressed();
};
