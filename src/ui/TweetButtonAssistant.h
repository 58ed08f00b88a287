#pragma once
// A share button: only the click sound. It names the place it stands in for the share texts.
#include "src/ui/UIButtonAssistant.h"
#include "src/core/ShareLocation.h"

class TweetButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<TweetButtonAssistant>& f);
    ShareLocation Location() const { return _location; }

private:
    ShareLocation _location = ShareLocation::Title;
};
