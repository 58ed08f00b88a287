#include "src/ui/TweetButtonAssistant.h"

#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(TweetButtonAssistant);

void TweetButtonAssistant::DeclareFields(engine::FieldList<TweetButtonAssistant>& f) {
    DeclareAssistantFields(f);
    f.AddEnum("_location", &TweetButtonAssistant::_location, {{"Title", 0}, {"Result", 1}, {"Clear", 2}, {"Miss", 3}});
}
