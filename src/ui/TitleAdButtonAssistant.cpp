#include "src/ui/TitleAdButtonAssistant.h"

#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(TitleAdButtonAssistant);

void TitleAdButtonAssistant::DeclareFields(engine::FieldList<TitleAdButtonAssistant>& f) { DeclareAssistantFields(f); }
