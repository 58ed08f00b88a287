/*
 * Ties the controls to engine::UserSettings in both directions. A press or a slider move writes
 * the setting, and Show reads the settings back into the controls, so the window keeps no copy of
 * them. Show runs on enable, after each switch press, and when UserSettings reports a change while
 * the window is active. Closing by key saves, hides the window and stamps the frame, which
 * HoldsKeys reads to tell others that the key is taken.
 */
#include "src/ui/SettingsWindow.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/UserSettings.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UILabel.h"
#include "src/data/SettingDataManager.h"
#include "src/ui/ValueSlider.h"
#include "src/ui/Window.h"

WIGDROP_COMPONENT(SettingsWindow);

void SettingsWindow::DeclareFields(engine::FieldList<SettingsWindow>& f) {
    f.Add("_musicVolume", &SettingsWindow::_musicVolume)
        .Add("_effectsVolume", &SettingsWindow::_effectsVolume)
        .Add("_fullscreen", &SettingsWindow::_fullscreen)
        .Add("_fullscreenValue", &SettingsWindow::_fullscreenValue)
        .Add("_pauseOnFocusLoss", &SettingsWindow::_pauseOnFocusLoss)
        .Add("_pauseOnFocusLossValue", &SettingsWindow::_pauseOnFocusLossValue)
        .Add("_reducedMotion", &SettingsWindow::_reducedMotion)
        .Add("_reducedMotionValue", &SettingsWindow::_reducedMotionValue)
        .Add("_language", &SettingsWindow::_language)
        .Add("_languageValue", &SettingsWindow::_languageValue);
}

namespace {
// Rounds to the nearest whole percent: 49.6 becomes 50, where a plain cast would give 49.
int Percent(float value) { return static_cast<int>(std::lround(value)); }
void ShowSwitch(const engine::Ref<engine::UILabel>& label, bool on) {
    if (engine::UILabel* l = label.Get()) l->SetText(on ? "On" : "Off");
}
} // namespace

// The member pointer lets all four buttons share one wiring; an unset reference is skipped and
// that control simply does nothing.
void SettingsWindow::Bind(engine::Ref<engine::UIButton>& button, void (SettingsWindow::*press)()) {
    if (engine::UIButton* b = button.Get()) b->AddOnClick(engine::EventDelegate(this, [this, press] { (this->*press)(); }));
}

void SettingsWindow::Awake() {
    if (ValueSlider* music = _musicVolume.Get())
        _musicChanged = music->OnValueChanged.Add([](float v) { engine::UserSettings::SetMusicVolume(Percent(v)); });
    if (ValueSlider* effects = _effectsVolume.Get())
        _effectsChanged = effects->OnValueChanged.Add([](float v) { engine::UserSettings::SetEffectsVolume(Percent(v)); });
    Bind(_fullscreen, &SettingsWindow::ToggleFullscreen);
    Bind(_pauseOnFocusLoss, &SettingsWindow::TogglePauseOnFocusLoss);
    Bind(_reducedMotion, &SettingsWindow::ToggleReducedMotion);
    Bind(_language, &SettingsWindow::NextLanguage);
    // F11 changes the fullscreen setting behind the window's back; the switch follows it.
    _settingsChanged = engine::UserSettings::OnChanged().Add([this] {
        // A hidden window skips this, since OnEnable reads the current values when it is switched
        // on again.
        if (gameObject()->ActiveInHierarchy()) Show();
    });
}

void SettingsWindow::OnEnable() { Show(); }

void SettingsWindow::Update() {
    // Escape, or a pad's east or Start button: the toolkit's back command.
    if (!engine::UIFocus::BackDown() || engine::Time::FrameCount() == _closedByKeyFrame) return;
    // The stamp is static and so shared by all settings windows: a second one updated in this
    // frame stays open on the same key press.
    _closedByKeyFrame = engine::Time::FrameCount();
    if (SettingDataManager* records = SettingDataManager::Instance()) records->Synchronism();
    engine::UserSettings::Save();
    Window::Hide(gameObject());
}

bool SettingsWindow::HoldsKeys() {
    // A window closed by key is already inactive, so the search below would miss it. The stamp
    // covers the rest of that frame, and a component updated later still finds the key taken.
    if (engine::Time::FrameCount() == _closedByKeyFrame) return true;
    for (const SettingsWindow* w : engine::Runtime::Current().FindObjectsOfType<SettingsWindow>()) {
        if (w->gameObject()->ActiveInHierarchy()) return true;
    }
    return false;
}

void SettingsWindow::OnDestroy() {
    _musicChanged.Reset();
    _effectsChanged.Reset();
    // This handler captures a bare this, so it must not stay subscribed once the window is gone.
    _settingsChanged.Reset();
}

void SettingsWindow::Show() {
    if (ValueSlider* music = _musicVolume.Get()) music->SetValue(static_cast<float>(engine::UserSettings::MusicVolume()));
    if (ValueSlider* effects = _effectsVolume.Get())
        effects->SetValue(static_cast<float>(engine::UserSettings::EffectsVolume()));
    ShowSwitch(_fullscreenValue, engine::UserSettings::Window().fullscreen);
    ShowSwitch(_pauseOnFocusLossValue, engine::UserSettings::PauseOnFocusLoss());
    ShowSwitch(_reducedMotionValue, engine::UserSettings::ReducedMotion());
    if (engine::UILabel* l = _languageValue.Get()) l->SetText(LanguageCaption(engine::UserSettings::Language()));
}

void SettingsWindow::ToggleFullscreen() {
    // The whole WindowPlace is read, changed and set back, so that its other members keep their
    // values.
    engine::UserSettings::WindowPlace place = engine::UserSettings::Window();
    place.fullscreen = !place.fullscreen;
    engine::UserSettings::SetWindow(place);
    Show();
}

void SettingsWindow::TogglePauseOnFocusLoss() {
    engine::UserSettings::SetPauseOnFocusLoss(!engine::UserSettings::PauseOnFocusLoss());
    Show();
}

void SettingsWindow::ToggleReducedMotion() {
    engine::UserSettings::SetReducedMotion(!engine::UserSettings::ReducedMotion());
    Show();
}

void SettingsWindow::NextLanguage() {
    const std::string& now = engine::UserSettings::Language();
    // A value other than the two codes, such as the system one, goes to "en", so an unknown
    // language cannot block the cycle.
    engine::UserSettings::SetLanguage(now == "en" ? "zh_CN" : now == "zh_CN" ? engine::UserSettings::LANGUAGE_SYSTEM : "en");
    Show();
}

std::string SettingsWindow::LanguageCaption(const std::string& language) {
    if (language == "en") return "English";
    if (language == "zh_CN") return "中文";
    // Reached by the system value and also by a code that has no caption of its own.
    return "System";
}
