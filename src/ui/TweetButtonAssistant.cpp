/*
 * Builds a share text for the button's place and hands it to the share manager on a press.
 * ShareText is static and reads the stage from the cache, so it needs no button.
 */
#include "src/ui/TweetButtonAssistant.h"

#include "src/game/CacheManager.h"
#include "src/core/Config.h"
#include "src/native/ShareManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(TweetButtonAssistant);

void TweetButtonAssistant::DeclareFields(engine::FieldList<TweetButtonAssistant>& f) {
    DeclareAssistantFields(f);
    f.AddEnum("_location", &TweetButtonAssistant::_location, {{"Title", 0}, {"Result", 1}, {"Clear", 2}, {"Miss", 3}});
}

void TweetButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnPressed(); });
}

std::string TweetButtonAssistant::ShareText(ShareLocation location) {
    std::string text = Config::GetShareTextFormat(location);
    // The clear and miss texts keep their place-holder for the stage: a post reads "stage 3".
    const CacheManager* cache = CacheManager::Instance();
    const std::string stage = std::to_string(cache ? cache->StageNo : 1);
    // For stage 12, "{0}" becomes "12" and the search resumes two characters on, behind the
    // inserted number. A text without the mark comes back unchanged, and without a cache the stage
    // is 1.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + stage.size())) {
        text.replace(at, 3, stage);
    }
    return text;
}

void TweetButtonAssistant::OnPressed() {
    if (ShareManager* share = ShareManager::Instance()) share->Tweet(ShareText(_location));
}
