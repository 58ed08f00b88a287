#pragma once
// Owner of the in-game screens of "Game": stage label, riding counter, help panel, pause panel,
// in-game panel, clear/miss panel and the cheat panel.
#include "engine/content/ComponentRegistry.h"
#include "src/core/SingletonComponent.h"

namespace engine {
class UILabel;
class UIPanel;
} // namespace engine
class GameClear;
class GameHelp;
class RidingCounter;

class GameUIManager : public SingletonComponent<GameUIManager> {
public:
    /// Scene-set: show the cheat panel and let its values override friction and head size.
    bool UseCheat = false;
    engine::Ref<engine::GameObject> CheatPanel;

    engine::GameObject* PausePanel() const { return _pausePanel.Get(); }
    GameHelp* Help() const { return _help.Get(); }
    engine::UIPanel* InGameUI() const { return _inGame.Get(); }
    GameClear* GameClearPanel() const { return _gameClearPanel.Get(); }
    RidingCounter* Counter() const { return _counter.Get(); }

    /// The key of the stage label's text, "{0}" the stage number (English: "Stage {0}").
    static constexpr const char* STAGE_LABEL = "关卡{0}";
    /// The label's text: "关卡" and the stage number with at least two digits (关卡07, 关卡36),
    /// shown in the player's language ("Stage 07" in English).
    void SetStageNoLabel(int stageNo);
    static std::string StageNoText(int stageNo);
    void ShowStageNoLable(bool enable);
    void ShowPausePanel(bool show);
    /// Shows the clear/miss panel in place of the in-game controls.
    void ShowGameClearPanel();
    void SetInGameAlpha(float alpha);

    void Awake() override;
    void Start() override;

    static void DeclareFields(engine::FieldList<GameUIManager>& f);

private:
    engine::Ref<engine::GameObject> _pausePanel;
    engine::Ref<engine::UILabel> _stageNoLabel;
    engine::Ref<GameHelp> _help;
    engine::Ref<engine::UIPanel> _inGame;
    engine::Ref<GameClear> _gameClearPanel;
    engine::Ref<RidingCounter> _counter;
};
