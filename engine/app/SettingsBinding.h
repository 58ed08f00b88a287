#pragma once
// Puts the desktop settings (UserSettings) into effect for one run: the window's size, place
// and fullscreen at start, the two volumes, pausing on focus loss and the language at start and
// whenever they change; and writes them back: the window's place as the player leaves it
// (followed every frame), a change a moment after it was made, everything at the end of the run.
//
// A run with --screen keeps the window at the asked size and neither restores nor records it;
// a headless run has no window to restore.
#include "engine/core/Subscription.h"

namespace engine {

struct AppOptions;
class Platform;
class Runtime;

class SettingsBinding {
public:
    SettingsBinding(Runtime& runtime, Platform& platform, const AppOptions& options);
    /// The size the window is made at: the saved one unless --screen gives it.
    static void WindowSize(const AppOptions& options, int& width, int& height);
    /// After every frame.
    void Frame();
    /// At the end of the run: the window's last place, then the file.
    void Finish();

private:
    void Apply();

    Runtime& _runtime;
    Platform& _platform;
    bool _window = false;  // the window's place is restored and recorded
    std::string _language;
    Subscription _changed;
};

} // namespace engine
