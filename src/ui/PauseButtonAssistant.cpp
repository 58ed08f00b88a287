#include "src/ui/PauseButtonAssistant.h"

#include "engine/core/Runtime.h"
#include "src/core/SceneName.h"
#include "src/game/GameManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(PauseButtonAssistant);

void PauseButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnPressed(); });
}

void PauseButtonAssistant::Update() {
    UIButtonAssistant::Update();
    // Without a game manager (a scene opened on its own) there is no game to follow; the button
    // then only restarts the scene.
    const GameManager* game = engine::Runtime::Current().FindObjectOfType<GameManager>();
    if (game && !game->IsPlayingGame()) _isEnabled = false;
}

void PauseButtonAssistant::OnPressed() {
    engine::Runtime& runtime = engine::Runtime::Current();
    const engine::Scene* active = runtime.GetActiveScene();
    if (active && active->Name() != SceneName::GAME) {
        runtime.LoadScene(active->Name(), engine::LoadSceneMode::Single);
        return;
    }
    if (GameManager* game = GameManager::Instance()) game->Pause();
}
