/*
 * Carries settings both ways between UserSettings and the running game. WindowSize comes first,
 * before there is a window; the constructor then applies everything and subscribes Apply to later
 * changes. Frame copies the window's placement back, and Finish does so a last time before saving.
 */
#include "engine/app/SettingsBinding.h"

#include "engine/app/App.h"
#include "engine/app/Platform.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Localization.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/UserSettings.h"
#include "engine/render/Window.h"

namespace engine {

void SettingsBinding::WindowSize(const AppOptions& options, int& width, int& height) {
    width = options.screenWidth;
    height = options.screenHeight;
    if (options.headless || options.screenGiven) return;
    const UserSettings::WindowPlace& saved = UserSettings::Window();
    // Both saved sides must be positive, otherwise the pair from the options stands.
    if (saved.width <= 0 || saved.height <= 0) return;
    width = saved.width;
    height = saved.height;
}

SettingsBinding::SettingsBinding(Runtime& runtime, Platform& platform, const AppOptions& options)
    : _runtime(runtime), _platform(platform), _window(!options.headless && !options.screenGiven) {
    // The size was given when the window was made; a saved place moves it, and Apply makes it
    // fullscreen when it was.
    const UserSettings::WindowPlace& saved = UserSettings::Window();
    if (_window && saved.placed) platform.GetWindow().MoveTo(saved.x, saved.y);
    Apply();
    // The callback holds this, so the subscription must not outlive the binding; Finish resets it.
    _changed = UserSettings::OnChanged().Add([this] { Apply(); });
}

void SettingsBinding::Apply() {
    AudioDevice::SetBusVolume(AudioChannel::Bus::Music, static_cast<float>(UserSettings::MusicVolume()) / 100.0f);
    AudioDevice::SetBusVolume(AudioChannel::Bus::Effects, static_cast<float>(UserSettings::EffectsVolume()) / 100.0f);
    _platform.SetPauseOnFocusLoss(UserSettings::PauseOnFocusLoss());
    // Frame keeps the stored flag in step with the window, so a volume change after a fullscreen
    // toggle does not undo the toggle.
    if (_window) _platform.GetWindow().SetFullscreen(UserSettings::Window().fullscreen);
    if (UserSettings::Language() != _language) {
        _language = UserSettings::Language();
        Localization::Use(_language, _runtime.Content());
    }
}

void SettingsBinding::Frame() {
    if (_window) {
        Window::Placement now;
        if (_platform.GetWindow().GetPlacement(now)) {
            UserSettings::WindowPlace place;
            place.width = now.width;
            place.height = now.height;
            place.placed = true;
            place.x = now.x;
            place.y = now.y;
            place.fullscreen = now.fullscreen;
            UserSettings::SetWindow(place);
        }
    }
    // Outside the window check, so runs without a restored window get it too; unscaled time keeps
    // it going when the game's time scale is 0.
    UserSettings::Update(Time::UnscaledTimeSinceStart());
}

void SettingsBinding::Finish() {
    // Still uses the platform's window, so Finish must run before the platform is gone.
    Frame();
    _changed.Reset();
    UserSettings::Save();
}

} // namespace engine
