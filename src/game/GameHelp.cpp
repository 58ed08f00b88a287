#include "src/game/GameHelp.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIPanel.h"
#include "src/game/CacheManager.h"
#include "src/game/GameManager.h"

WIGDROP_COMPONENT(GameHelp);

void GameHelp::Awake() { engine::Time::SetTimeScale(0.0f); }

void GameHelp::Start() {
    if (auto* panel = gameObject()->GetComponent<engine::UIPanel>()) panel->SetAlpha(1.0f);
    gameObject()->SetActive(true);
    CacheManager* cache = CacheManager::Instance();
    if (!cache || !cache->NeetToShowHelp) GameStart();
}

void GameHelp::OnPress(bool isPressed) {
    if (!isPressed) GameStart();
}

void GameHelp::GameStart() {
    if (GameManager* gm = GameManager::Instance()) gm->GameStart();
    gameObject()->SetActive(false);
}
