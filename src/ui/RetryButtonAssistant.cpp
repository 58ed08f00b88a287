/*
 * Restarts the game scene on a press. The button and its skip button are disabled before the fade
 * is requested.
 */
#include "src/ui/RetryButtonAssistant.h"

#include "engine/ui/UIButton.h"
#include "src/core/SceneName.h"
#include "src/game/CacheManager.h"
#include "src/scenes/SceneManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(RetryButtonAssistant);

void RetryButtonAssistant::DeclareFields(engine::FieldList<RetryButtonAssistant>& f) {
    DeclareAssistantFields(f);
    f.Add("skipButton", &RetryButtonAssistant::skipButton);
}

void RetryButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnPressed(); });
}

void RetryButtonAssistant::OnPressed() {
    _isEnabled = false;
    if (engine::GameObject* skip = skipButton.Get()) {
        // An empty reference or an object without a UIButton is passed over, and the retry still
        // goes ahead.
        if (engine::UIButton* button = skip->GetComponent<engine::UIButton>()) button->SetIsEnabled(false);
    }
    // Cleared before the scene change is requested. StageNo is left as it is, so the same stage
    // number is kept.
    if (CacheManager* cache = CacheManager::Instance()) cache->NeetToShowHelp = false;
    if (SceneManager* scenes = SceneManager::Instance()) scenes->MoveSceneFade(SceneName::GAME);
}
