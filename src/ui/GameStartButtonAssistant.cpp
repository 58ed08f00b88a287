/*
 * Adds a click handler to the base button's own setup; a press asks the scene manager to fade to
 * the stage select, and does nothing if there is no manager.
 */
#include "src/ui/GameStartButtonAssistant.h"

#include "engine/core/Time.h"
#include "src/core/SceneName.h"
#include "src/scenes/SceneManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(GameStartButtonAssistant);

void GameStartButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnPressed(); });
}

void GameStartButtonAssistant::OnPressed() {
    if (SceneManager* scenes = SceneManager::Instance()) scenes->MoveSceneFade(SceneName::STAGE_SELECT);
}
