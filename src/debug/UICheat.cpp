/*
 * Turns the panel's buttons and sliders into changes of the running game. Start fills the sliders,
 * opening stops time, and closing stores the head size and tells GameManager to update. The open
 * state is static and outlives a scene change, while the friction mark and the slider values
 * belong to one component.
 */
#include "src/debug/UICheat.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "src/core/ValueData.h"
#include "src/data/GameDataManager.h"
#include "src/game/CacheManager.h"
#include "src/game/GameManager.h"
#include "src/ui/ValueSlider.h"

WIGDROP_COMPONENT(UICheat);

void UICheat::DeclareFields(engine::FieldList<UICheat>& f) {
    f.Add("ShowButton", &UICheat::ShowButton)
        .Add("FunctionalPanel", &UICheat::FunctionalPanel)
        .Add("HeadFriction", &UICheat::HeadFriction)
        .Add("WigFriction", &UICheat::WigFriction)
        .Add("HeadSize", &UICheat::HeadSize)
        .Add("BtnSkin", &UICheat::BtnSkin)
        .Add("LblSKinId", &UICheat::LblSKinId);
}

namespace {
float SliderValue(const engine::Ref<ValueSlider>& slider) {
    const ValueSlider* s = slider.Get();
    // A slider that is not set reads as 0.
    return s ? s->Value() : 0.0f;
}
} // namespace

float UICheat::GetHeadFriction() const { return SliderValue(HeadFriction); }
float UICheat::GetWigFriction() const { return SliderValue(WigFriction); }
float UICheat::GetHeadSize() const { return SliderValue(HeadSize); }

void UICheat::Awake() {
    _panel = gameObject()->GetComponent<engine::UIPanel>();
    // The static state may already be open when a new scene creates this component, so the alphas
    // are taken from it here.
    ApplyAlpha();
    if (engine::UIButton* show = ShowButton.Get())
        show->AddOnClick(engine::EventDelegate(this, [this] { OnBtnShow(); }));
    if (engine::UIButton* skin = BtnSkin.Get()) skin->AddOnClick(engine::EventDelegate(this, [this] { OnBtnSkin(); }));
}

void UICheat::Start() {
    const CacheManager* cache = CacheManager::Instance();
    // Both sliders start from the stage's own friction; without a CacheManager that of stage 1 is
    // used.
    const float friction = ValueData::GetFrictionForStage(cache ? cache->StageNo : 1);
    if (ValueSlider* s = HeadFriction.Get()) s->SetValue(friction);
    if (ValueSlider* s = WigFriction.Get()) s->SetValue(friction);
    if (ValueSlider* s = HeadSize.Get()) {
        s->SetValue(GameManager::SavedHeadSize());
    }
    // A panel left open in an earlier scene is shown open here; its label needs the skin too.
    if (_toggleCheat) ShowSkin(GameManager::SavedSkin());
}

void UICheat::ApplyAlpha() {
    // Two alphas work together: closing hides the controls' group fully, while the panel around it
    // keeps its faint alpha so that the show button can still be tapped.
    if (engine::UIPanel* panel = _panel.Get()) panel->SetAlpha(_toggleCheat ? 1.0f : CLOSED_PANEL_ALPHA);
    if (engine::UIWidget* group = FunctionalPanel.Get()) group->SetAlpha(_toggleCheat ? 1.0f : 0.0f);
}

void UICheat::OnBtnShow() {
    _toggleCheat = !_toggleCheat;
    ApplyAlpha();
    // Closing sets the scale to 1, whatever it was before the panel opened.
    engine::Time::SetTimeScale(_toggleCheat ? 0.0f : 1.0f);
    if (_toggleCheat) {
        OnCheatOpen();
    } else {
        OnCheatClosed();
    }
}

void UICheat::OnCheatOpen() { ShowSkin(GameManager::SavedSkin()); }

void UICheat::OnCheatClosed() {
    GameDataManager* records = GameDataManager::Instance();
    // Stored ahead of the update calls below, so that a reader of the saved size finds the new
    // one; this happens even when there is no GameManager.
    if (records) records->SavePlayerSize(GetHeadSize());
    // Set before the game manager asks, so these values are the ones it applies.
    _changedFriction = true;
    if (GameManager* game = GameManager::Instance()) {
        game->UpdateFriction();
        game->UpdateHeadSize();
    }
    if (records) records->Synchronism();
}

void UICheat::OnBtnSkin() {
    int skin = GameManager::SavedSkin() + 1;
    // Skins are numbered from 0, so the last one, SKIN_NUM - 1, is followed by 0. The comparison
    // also brings a stored number above the range back to 0.
    if (skin >= ValueData::SKIN_NUM) skin = 0;
    if (GameDataManager* records = GameDataManager::Instance()) records->SavePlayerSkin(skin);
    if (GameManager* game = GameManager::Instance()) game->UpdateSkin();
    ShowSkin(skin);
}

void UICheat::ShowSkin(int skin) {
    // The label counts from 1: skin 0 is shown as "1".
    if (engine::UILabel* label = LblSKinId.Get()) label->SetText(std::to_string(skin + 1));
}
