/*
 * Passes the game's requests on to widgets wired up in the scene, looking each reference up at the
 * moment of use so that an unset or destroyed label or panel is skipped. The cheat permission is
 * settled in Awake and applied to the panel in Start.
 */
#include "src/game/GameUIManager.h"

#include <cstdio>

#include "engine/core/Localization.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "src/debug/UICheat.h"
#include "src/game/GameClear.h"
#include "src/game/GameHelp.h"
#include "src/game/RidingCounter.h"
#include "src/ui/Window.h"

WIGDROP_COMPONENT(GameUIManager);

void GameUIManager::DeclareFields(engine::FieldList<GameUIManager>& f) {
    f.Add("UseCheat", &GameUIManager::UseCheat)
        .Add("CheatPanel", &GameUIManager::CheatPanel)
        .Add("_pausePanel", &GameUIManager::_pausePanel)
        .Add("_stageNoLabel", &GameUIManager::_stageNoLabel)
        .Add("_help", &GameUIManager::_help)
        .Add("_inGame", &GameUIManager::_inGame)
        .Add("_gameClearPanel", &GameUIManager::_gameClearPanel)
        .Add("_counter", &GameUIManager::_counter);
}

void GameUIManager::Awake() {
    // A second manager removes its whole object, not just this component, and leaves the existing
    // instance in charge.
    if (Instance() != this) {
        engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    // The desktop's --cheats switch allows the panel whatever the scene says.
    UseCheat = UseCheat || UICheat::Allowed();
}

void GameUIManager::Start() {
    // Applied in both directions, so a panel saved as active in the scene is hidden when cheats
    // are off.
    if (engine::GameObject* cheat = CheatPanel.Get()) cheat->SetActive(UseCheat);
}

namespace {
// Pads to two digits without cutting longer numbers: 7 gives 07, 36 stays 36 and 123 stays 123.
// The buffer has room for a full 32-bit int with its sign.
std::string Digits(int stageNo) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", stageNo);
    return digits;
}
} // namespace

std::string GameUIManager::StageNoText(int stageNo) {
    const std::string digits = Digits(stageNo);
    return engine::Localization::Fill(STAGE_LABEL, {digits});
}

void GameUIManager::SetStageNoLabel(int stageNo) {
    // The label receives the key and the digits separately, not the finished text of StageNoText;
    // both use Digits, so the padding agrees.
    if (engine::UILabel* label = _stageNoLabel.Get()) label->SetTextFormat(STAGE_LABEL, {Digits(stageNo)});
}

void GameUIManager::ShowStageNoLable(bool enable) {
    if (engine::UILabel* label = _stageNoLabel.Get()) label->gameObject()->SetActive(enable);
}

void GameUIManager::ShowPausePanel(bool show) {
    Window::SetShown(_pausePanel.Get(), show);
}

void GameUIManager::ShowGameClearPanel() {
    // The in-game controls go with the play: the pause button would otherwise stay pressable,
    // and the count over the panel.
    if (engine::UIPanel* inGame = _inGame.Get()) inGame->gameObject()->SetActive(false);
    if (GameClear* panel = _gameClearPanel.Get()) panel->gameObject()->SetActive(true);
}

void GameUIManager::SetInGameAlpha(float alpha) {
    // The alpha is passed on unclamped, and the object is not switched off here as it is in
    // ShowGameClearPanel.
    if (engine::UIPanel* panel = _inGame.Get()) panel->SetAlpha(alpha);
}
