#pragma once
// The testers' nearly invisible in-game panel: a tap on its show button (alpha 0.01, still
// touchable) opens it and holds the game; three sliders set the head and wig friction and the
// head size, which reach the game when the panel closes, and the skin button cycles the skin at
// once. Reachable only where the in-game UI allows cheats (GameUIManager::UseCheat).
#include "engine/core/Object.h"
#include "src/core/SingletonComponent.h"

namespace engine {
template <class C>
class FieldList;
class UIButton;
class UILabel;
class UIPanel;
class UIWidget;
} // namespace engine
class ValueSlider;

class UICheat : public SingletonComponent<UICheat> {
public:
    static constexpr float CLOSED_PANEL_ALPHA = 0.01f;

    static void DeclareFields(engine::FieldList<UICheat>& f);

    engine::Ref<engine::UIButton> ShowButton;
    engine::Ref<engine::UIWidget> FunctionalPanel;
    engine::Ref<ValueSlider> HeadFriction;
    engine::Ref<ValueSlider> WigFriction;
    engine::Ref<ValueSlider> HeadSize;
    engine::Ref<engine::UIButton> BtnSkin;
    engine::Ref<engine::UILabel> LblSKinId;

    bool FrictionChanged() const { return _changedFriction; }
    float GetHeadFriction() const;
    float GetWigFriction() const;
    float GetHeadSize() const;
    static bool IsOpen() { return _toggleCheat; }

    void Awake() override;
    void Start() override;

    void OnBtnShow();
    void OnBtnSkin();

    /// The desktop's --cheats switch: the in-game UI allows the panel whatever its scene says.
    static void SetAllowed(bool allowed) { _allowed = allowed; }
    static bool Allowed() { return _allowed; }

private:
    void ApplyAlpha();
    void OnCheatOpen();
    void OnCheatClosed();
    void ShowSkin(int skin);

    static inline bool _toggleCheat = false;
    static inline bool _allowed = false;
    bool _changedFriction = false;
    engine::Ref<engine::UIPanel> _panel;
};
