#pragma once
// A share button: shares the text of the place it stands in (with the stage filled in) and a
// picture of the screen at the press.
#include "src/ui/UIButtonAssistant.h"
#include "src/core/ShareLocation.h"

class TweetButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<TweetButtonAssistant>& f);
    void Awake() override;
    void OnPressed();
    ShareLocation Location() const { return _location; }

    /// The share text for `location`; the clear and miss texts name the cached stage.
    static std::string ShareText(ShareLocation location);

private:
    ShareLocation _location = ShareLocation::Title;
};
