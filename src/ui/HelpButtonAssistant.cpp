/*
 * A press first deactivates the main group, if one is set, and then hands the help object to
 * Window::Show. The click handler is added after the base class's Awake.
 */
#include "src/ui/HelpButtonAssistant.h"

#include "src/ui/UIButtonAssistantFields.h"
#include "src/ui/Window.h"

WIGDROP_COMPONENT(HelpButtonAssistant);

void HelpButtonAssistant::DeclareFields(engine::FieldList<HelpButtonAssistant>& f) {
    DeclareAssistantFields(f);
    f.Add("_main", &HelpButtonAssistant::_main).Add("_help", &HelpButtonAssistant::_help);
}

void HelpButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnPressed(); });
}

void HelpButtonAssistant::OnPressed() {
    if (engine::GameObject* main = _main.Get()) main->SetActive(false);
    Window::Show(_help.Get());
}
