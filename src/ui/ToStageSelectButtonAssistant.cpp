/*
 * Leaves for the stage select by a scene fade. The time scale goes back to 1 first, so a pause
 * does not carry over into the next scene.
 */
#include "src/ui/ToStageSelectButtonAssistant.h"

#include "engine/core/Time.h"
#include "src/core/SceneName.h"
#include "src/scenes/SceneManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(ToStageSelectButtonAssistant);

void ToStageSelectButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnPressed(); });
}

void ToStageSelectButtonAssistant::OnPressed() {
    engine::Time::SetTimeScale(1.0f);
    if (SceneManager* scenes = SceneManager::Instance()) scenes->MoveSceneFade(SceneName::STAGE_SELECT);
}
