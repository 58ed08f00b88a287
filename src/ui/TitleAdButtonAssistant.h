#pragma once
// The title's advertisement button: only the click sound; the advertisement itself is not part of the game.
#include "src/ui/UIButtonAssistant.h"

class TitleAdButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<TitleAdButtonAssistant>& f);
};
