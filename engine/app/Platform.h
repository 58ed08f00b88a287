#pragma once
// The desktop platform under the runtime: the window (or the headless offscreen target), its
// renderer, the event pump and the input feed. In the input step it turns window, mouse, touch
// and key events into Input state (and scripted events from --input); closing the window ends
// the run; minimising, and losing focus unless that is switched off, pauses the application
// (OnApplicationPause(true)) and coming back resumes it. F11 and Alt+Enter toggle fullscreen.
// A windowed run also takes game controllers (Gamepad): hot-plugged, the first one plays.
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualPad.h"

namespace engine {

struct AppOptions;
class Renderer;
class Window;

class Platform : public Subsystem {
public:
    /// Opens the window (or the offscreen target when headless) and reads --input. Null with
    /// `error` when there is no display or the script is bad.
    static std::unique_ptr<Platform> Open(const AppOptions& options, std::string& error);
    /// Tests: a platform over a window they made.
    explicit Platform(std::unique_ptr<Window> window);
    ~Platform() override;

    /// The open platform, null when there is none.
    static Platform* Current();
    /// Adds the platform (input step) and its renderer (render step) to the runtime.
    void Attach(Runtime& runtime);
    void ProcessInput() override;
    /// One window-system event (the pump calls this; tests may too).
    void HandleEvent(const SDL_Event& event);
    void SetScript(ScriptedInput script) { _script = std::move(script); }
    /// Plays `script` as the only input: the window's own input, focus and pads are not heard
    /// (a replay, windowed or not); closing the window still ends the run.
    void SetReplay(ScriptedInput script);
    /// Everything the game was given in this frame's input step, live or scripted, in order:
    /// Input's calls (in game pixels, after the window's mapping; controller buttons and axes
    /// included) and the window's focus, minimising and size changes. What --record writes down.
    const std::vector<ScriptedInput::Event>& FrameInput() const { return _frameInput; }

    Window& GetWindow() { return *_window; }
    Renderer& GetRenderer() { return *_renderer; }
    /// Why the window's renderer could not start (empty while all is well).
    const std::string& StartError() const;
    bool ApplicationPaused() const { return _paused; }
    /// Whether losing the keyboard focus pauses the application (on by default); off, the game
    /// plays on behind other windows, its pad heard there too. Minimising pauses either way.
    void SetPauseOnFocusLoss(bool pause);

private:
    void UpdatePause();
    int FingerId(SDL_FingerID id, bool create);
    void WindowEvent(ScriptedInput::Event::Kind kind);
    /// `drags` says a size line resizes a desktop window too (a player's script, not a replay).
    void ApplyWindowEvent(const ScriptedInput::Event& e, bool drags = false);
    void HearSize();

    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    std::optional<ScriptedInput> _script;
    std::vector<ScriptedInput::Event> _frameInput;
    Runtime* _runtime = nullptr;
    bool _paused = false;
    bool _minimised = false;
    bool _focusLost = false;
    bool _pauseOnFocusLoss = true;
    bool _replaying = false;
    bool _inInputStep = false;
    int _heardWidth = 0;  // the game's size as last written down
    int _heardHeight = 0;
    bool _gamepads = false;  // opened controller support, closed with the platform
    std::unique_ptr<VirtualPad> _virtualPad;
    std::map<SDL_FingerID, int> _fingers;
};

} // namespace engine
