#pragma once
// The scene fields of UIButtonAssistant, for the .cpp files of its subclasses (each registered
// type declares its own field list, which starts with these).
#include "engine/content/ComponentRegistry.h"
#include "src/ui/UIButtonAssistant.h"

template <class C>
void UIButtonAssistant::DeclareAssistantFields(engine::FieldList<C>& f) {
    f.Add("_isEnabled", static_cast<bool C::*>(&UIButtonAssistant::_isEnabled))
        .Add("_normalColor", static_cast<engine::Color C::*>(&UIButtonAssistant::_normalColor))
        .Add("_hoverColor", static_cast<engine::Color C::*>(&UIButtonAssistant::_hoverColor))
        .Add("_pressedColor", static_cast<engine::Color C::*>(&UIButtonAssistant::_pressedColor))
        .Add("_disabledColor", static_cast<engine::Color C::*>(&UIButtonAssistant::_disabledColor))
        .Add("_seName", static_cast<std::string C::*>(&UIButtonAssistant::_seName))
        .Add("_transitionTime", static_cast<float C::*>(&UIButtonAssistant::_transitionTime));
}
