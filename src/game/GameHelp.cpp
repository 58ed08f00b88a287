#include "src/game/GameHelp.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIPanel.h"
#include "src/game/CacheManager.h"
#include "src/game/GameManager.h"
#include "src/ui/Window.h"

WIGDROP_COMPONENT(GameHelp);

void GameHelp::Awake() { engine::Time::SetTimeScale(0.0f); }

void GameHelp::Start() {
    if (auto* panel = gameObject()->GetComponent<engine::UIPanel>()) panel->SetAlpha(1.0f);
    gameObject()->SetActive(true);
    CacheManager* cache = CacheManager::Instance();
    if (!cache || !cache->NeetToShowHelp) {
        GameStart();
        return;
    }
    _onScreen = true;
}

void GameHelp::Update() {
    if (_onScreen && engine::UIFocus::SubmitDown()) GameStart();
}

void GameHelp::OnPress(bool isPressed) {
    if (!isPressed) GameStart();
}

void GameHelp::GameStart() {
    // A help that fades out can still be touched while it goes; the game starts once.
    if (_started) return;
    _started = true;
    if (GameManager* gm = GameManager::Instance()) gm->GameStart();
    // A help never seen (a retry) goes at once; one the player dismissed fades through its window.
    if (_onScreen) {
        Window::Hide(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}
