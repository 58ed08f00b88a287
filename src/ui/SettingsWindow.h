#pragma once
// The settings window of the title and the pause panel: the desktop settings (UserSettings) on
// the game's own controls. Two sliders set the music and effects volumes (0-100 %); switches show
// "On" or "Off" for fullscreen, pausing when the window loses focus and reduced motion; the
// language button goes round "System", "English" and "中文". The sound and vibration switches
// beside them are the records' own buttons (SoundButtonAssistant, HapticButtonAssistant).
//
// Each control shows the setting whenever the window is switched on, and a change takes effect
// at once; the settings are written a moment later, and when the window closes. Escape closes
// it as its close button does, and is then not also taken by what lies below (the pause).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace engine {
template <class C>
class FieldList;
class UIButton;
class UILabel;
} // namespace engine
class ValueSlider;

class SettingsWindow : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<SettingsWindow>& f);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    /// The presses of the switches (also for tests and keyboard focus).
    void ToggleFullscreen();
    void TogglePauseOnFocusLoss();
    void ToggleReducedMotion();
    /// System, then English, then Chinese, then System again.
    void NextLanguage();

    /// The caption of a language value: "System", "English" or "中文" (each in its own language,
    /// but "System" in the current one).
    static std::string LanguageCaption(const std::string& language);
    /// A settings window is open, or Escape closed one in this frame: keys are its own.
    static bool HoldsKeys();

private:
    void Show();
    void Bind(engine::Ref<engine::UIButton>& button, void (SettingsWindow::*press)());

    engine::Ref<ValueSlider> _musicVolume;
    engine::Ref<ValueSlider> _effectsVolume;
    engine::Ref<engine::UIButton> _fullscreen;
    engine::Ref<engine::UILabel> _fullscreenValue;
    engine::Ref<engine::UIButton> _pauseOnFocusLoss;
    engine::Ref<engine::UILabel> _pauseOnFocusLossValue;
    engine::Ref<engine::UIButton> _reducedMotion;
    engine::Ref<engine::UILabel> _reducedMotionValue;
    engine::Ref<engine::UIButton> _language;
    engine::Ref<engine::UILabel> _languageValue;
    engine::Subscription _musicChanged;
    engine::Subscription _effectsChanged;
    engine::Subscription _settingsChanged;
    static inline int64_t _closedByKeyFrame = -1;
};
