/*
 * Starts playback of the last attempt at the cached stage. Update enables the button only while
 * such an attempt exists and no fade runs.
 */
#include "src/ui/WatchReplayButtonAssistant.h"

#include "engine/core/Log.h"
#include "src/game/AttemptReplays.h"
#include "src/game/CacheManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(WatchReplayButtonAssistant);

namespace {
// Update and OnPressed both ask here, so the check and the playback use the same rule, with stage
// 1 when there is no cache.
int Stage() {
    const CacheManager* cache = CacheManager::Instance();
    return cache ? cache->StageNo : 1;
}
} // namespace

void WatchReplayButtonAssistant::DeclareFields(engine::FieldList<WatchReplayButtonAssistant>& f) { DeclareAssistantFields(f); }

void WatchReplayButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnPressed(); });
}

void WatchReplayButtonAssistant::Update() {
    // This must come first: it assigns the flag afresh, and the line below can only narrow it.
    FollowSceneFade();
    const AttemptReplays* attempts = AttemptReplays::Instance();
    _isEnabled = _isEnabled && attempts && attempts->HasLast(Stage());
}

void WatchReplayButtonAssistant::OnPressed() {
    AttemptReplays* attempts = AttemptReplays::Instance();
    if (!attempts) return;
    std::string error;
    // Once: the scene fades out to play it.
    if (attempts->Watch(Stage(), error)) {
        // Blocks presses until the next Update works the flag out again.
        _isEnabled = false;
    } else {
        engine::Log::Warning("cannot play the last attempt back: " + error);
    }
}
