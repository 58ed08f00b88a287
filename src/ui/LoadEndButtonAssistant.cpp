/*
 * Hooks a click handler onto the base button; a press asks the scene manager to fade to the game
 * scene, and does nothing without a manager.
 */
#include "src/ui/LoadEndButtonAssistant.h"

#include "engine/core/Time.h"
#include "src/core/SceneName.h"
#include "src/scenes/SceneManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(LoadEndButtonAssistant);

void LoadEndButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnPressed(); });
}

void LoadEndButtonAssistant::OnPressed() {
    if (SceneManager* scenes = SceneManager::Instance()) scenes->MoveSceneFade(SceneName::GAME);
}
