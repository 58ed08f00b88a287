/*
 * Shows its button only when the cache holds a clear of the last playable stage, and fades to the
 * result scene when pressed.
 */
#include "src/ui/ToResultButtonAssistant.h"

#include "engine/core/GameObject.h"
#include "src/core/SceneName.h"
#include "src/core/StageContent.h"
#include "src/game/CacheManager.h"
#include "src/scenes/SceneManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(ToResultButtonAssistant);

void ToResultButtonAssistant::DeclareFields(engine::FieldList<ToResultButtonAssistant>& f) {
    DeclareAssistantFields(f);
}

void ToResultButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnPressed(); });
}

void ToResultButtonAssistant::Start() {
    const CacheManager* cache = CacheManager::Instance();
    gameObject()->SetActive(cache && cache->IsClear && StageContent::IsLastPlayable(cache->StageNo));
}

void ToResultButtonAssistant::OnPressed() {
    // This class's Update is empty, so nothing in it sets the flag back as the base's Update
    // would; LateUpdate then carries the disabled state to the button.
    _isEnabled = false;
    if (SceneManager* scenes = SceneManager::Instance()) scenes->MoveSceneFade(SceneName::RESULT);
}
