/*
 * Forwards a press to the game manager's Resume and leaves the panel itself alone; without a game
 * manager the press does nothing. The handler is added after the base Awake.
 */
#include "src/ui/ResumeButtonAssistant.h"

#include "src/game/GameManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(ResumeButtonAssistant);

void ResumeButtonAssistant::DeclareFields(engine::FieldList<ResumeButtonAssistant>& f) {
    DeclareAssistantFields(f);
    f.Add("_pausePanel", &ResumeButtonAssistant::_pausePanel);
}

void ResumeButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnPressed(); });
}

void ResumeButtonAssistant::OnPressed() {
    if (GameManager* game = GameManager::Instance()) game->Resume();
}
