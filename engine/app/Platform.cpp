#include "engine/app/Platform.h"

#include "engine/app/App.h"
#include "engine/app/ReplayPlayer.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {
namespace {
Platform* g_current = nullptr;
}

std::unique_ptr<Platform> Platform::Open(const AppOptions& options, std::string& error) {
    std::optional<ScriptedInput> script;
    if (!options.inputFile.empty()) {
        script = ScriptedInput::Load(options.inputFile, error);
        if (!script) return nullptr;
    }
    std::unique_ptr<VirtualPad> pad;
    if (!options.virtualPad.empty()) {
        pad = VirtualPad::Load(options.virtualPad, error);
        if (!pad) return nullptr;
    }
    std::unique_ptr<Window> window;
    if (options.headless) {
        window = Window::CreateOffscreen(options.screenWidth, options.screenHeight, error);
    } else {
        // The renderer starts at the first frame, once the first scene's art is on its way.
        window = Window::CreateDesktop(options.screenWidth, options.screenHeight, options.screenGiven, error,
                                       options.vsync, true);
        if (!window) {
            error += ".\nwigdrop needs a display for its window. Run it with --headless (no window; --screenshot still "
                     "works), or under a virtual display: xvfb-run wigdrop ...";
        }
    }
    if (!window) return nullptr;
    auto platform = std::make_unique<Platform>(std::move(window));
    // Headless runs draw only when a picture is asked for; the frames are the same either way.
    platform->_renderer->SetDrawEveryFrame(!options.headless);
    if (script) platform->SetScript(std::move(*script));
    platform->SetPauseOnFocusLoss(options.pauseOnFocusLoss);
    // A headless run plays only scripted controller input: pads on the machine stay out of it,
    // unless it plugs in a virtual one.
    if (!options.headless || pad) platform->_gamepads = Gamepad::Open();
    if (pad && platform->_gamepads) platform->_virtualPad = std::move(pad);
    return platform;
}

Platform::Platform(std::unique_ptr<Window> window)
    : _window(std::move(window)), _renderer(std::make_unique<Renderer>(*_window)) {
    Input::Reset();
    g_current = this;
    // Only what the input step gives is the player's: the built-in player drives Input in its
    // Update, and plays the same again in a replay.
    Input::SetTap([this](const ScriptedInput::Event& e) {
        if (_inInputStep) _frameInput.push_back(e);
    });
    _heardWidth = _window->Width();
    _heardHeight = _window->Height();
}

Platform::~Platform() {
    Input::SetTap({});
    if (g_current == this) g_current = nullptr;
    _virtualPad.reset();
    if (_gamepads) Gamepad::Close();
    if (_runtime) {
        _runtime->RemoveSubsystem(_renderer.get());
        _runtime->RemoveSubsystem(this);
    }
    _renderer.reset();
}

void Platform::Attach(Runtime& runtime) {
    _runtime = &runtime;
    runtime.AddSubsystem(this);
    runtime.AddSubsystem(_renderer.get());
}

namespace {
// While a kept attempt plays, the player's own press only asks to skip it.
bool AsksSkip(const SDL_Event& e) {
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN || e.type == SDL_CONTROLLERBUTTONDOWN ||
           (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_ESCAPE);
}
bool AsksSkip(const ScriptedInput::Event& e) {
    using Kind = ScriptedInput::Event::Kind;
    return e.kind == Kind::Down || e.kind == Kind::ButtonDown || (e.kind == Kind::KeyDown && e.key == "Escape");
}
} // namespace

Platform* Platform::Current() { return g_current; }

const std::string& Platform::StartError() const { return _renderer->StartError(); }

void Platform::ProcessInput() {
    Input::BeginFrame();
    _frameInput.clear();
    _inInputStep = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{_inInputStep};
    ScriptedInput* played = ReplayPlayer::Input();
    if (_virtualPad) _virtualPad->Apply(Time::FrameCount());
    const auto take = [&](const SDL_Event& event) {
        // A replay's input is the recording's; the window only shows it, and may be closed.
        const bool closes = event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
        if (played && AsksSkip(event)) ReplayPlayer::AskSkip();
        if (closes || (!_replaying && (!played || event.type == SDL_WINDOWEVENT))) HandleEvent(event);
    };
    SDL_Event event;
    if (!_window->Headless()) {
        while (SDL_PollEvent(&event)) take(event);
    } else if (_gamepads) {
        // Headless, only the virtual pad's device events: nothing else of the machine's.
        SDL_PumpEvents();
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0) take(event);
    }
    if (_script) {
        if (played) {
            // The script goes on in time, but what it presses only asks to skip.
            for (const auto& e : _script->Take(Time::FrameCount())) {
                if (AsksSkip(e)) ReplayPlayer::AskSkip();
            }
        } else {
            // Scripts click where the player would: on the frame, backdrop and all.
            _script->Apply(
                Time::FrameCount(), [this](const ScriptedInput::Event& e) { ApplyWindowEvent(e, !_replaying); },
                [this](Vector2 p) { return _window->FrameToScreen(p); }, static_cast<float>(_window->FrameHeight()));
        }
    }
    // What the game was given then, exactly (game pixels, no mapping).
    if (played) played->Apply(ReplayPlayer::Frame(), [this](const ScriptedInput::Event& e) { ApplyWindowEvent(e); });
}

void Platform::SetReplay(ScriptedInput script) {
    _script = std::move(script);
    _replaying = true;
}

void Platform::ApplyWindowEvent(const ScriptedInput::Event& e, bool drags) {
    using Kind = ScriptedInput::Event::Kind;
    SDL_Event sdl{};
    sdl.type = SDL_WINDOWEVENT;
    switch (e.kind) {
    case Kind::FocusLost: sdl.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
    case Kind::FocusGained: sdl.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
    case Kind::Minimised: sdl.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
    case Kind::Restored: sdl.window.event = SDL_WINDOWEVENT_RESTORED; break;
    case Kind::Resize:
        // Headless the frame takes the size the game had; a window keeps a replay's fixed size,
        // but a player's script drags its edge as the player would.
        if (_window->Headless() || drags) _window->Resize(static_cast<int>(e.x), static_cast<int>(e.y));
        sdl.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        break;
    default: return;
    }
    HandleEvent(sdl);
}

void Platform::WindowEvent(ScriptedInput::Event::Kind kind) {
    ScriptedInput::Event e;
    e.kind = kind;
    _frameInput.push_back(e);
}

// The size the game sees is written down when it changes, so that a replay resizes at that frame.
void Platform::HearSize() {
    if (_window->Width() == _heardWidth && _window->Height() == _heardHeight) return;
    _heardWidth = _window->Width();
    _heardHeight = _window->Height();
    ScriptedInput::Event e;
    e.kind = ScriptedInput::Event::Kind::Resize;
    e.x = static_cast<float>(_heardWidth);
    e.y = static_cast<float>(_heardHeight);
    _frameInput.push_back(e);
}

void Platform::SetPauseOnFocusLoss(bool pause) {
    _pauseOnFocusLoss = pause;
    // SDL drops a pad's events while no window of ours has the keyboard focus; a game that plays
    // on behind other windows must hear its pad there too.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, pause ? "0" : "1");
    UpdatePause();
}

int Platform::FingerId(SDL_FingerID id, bool create) {
    auto it = _fingers.find(id);
    if (it != _fingers.end()) return it->second;
    if (!create) return -1;
    // The lowest free id from 1 (0 is the mouse), as phones reuse finger ids.
    int next = 1;
    for (bool taken = true; taken; ++next) {
        taken = false;
        for (const auto& [sdl, mine] : _fingers) taken = taken || mine == next;
        if (!taken) break;
    }
    _fingers[id] = next;
    return next;
}

void Platform::UpdatePause() {
    const bool paused = _minimised || (_focusLost && _pauseOnFocusLoss);
    if (paused == _paused) return;
    _paused = paused;
    if (paused) Input::ReleaseAll();
    if (_runtime) _runtime->SendApplicationPause(paused);
}

void Platform::HandleEvent(const SDL_Event& e) {
    // A window-system event is the player's, whoever pumps it.
    const bool wasHearing = _inInputStep;
    _inInputStep = true;
    struct Restore {
        bool& flag;
        bool was;
        ~Restore() { flag = was; }
    } restore{_inInputStep, wasHearing};
    // What a pad gives reaches Input (which hears it for a recording) there.
    if (Gamepad::HandleEvent(e)) return;
    switch (e.type) {
    case SDL_QUIT: App::RequestQuit(); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            _window->SyncSize();
            HearSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!_minimised) WindowEvent(ScriptedInput::Event::Kind::Minimised);
            _minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (_minimised) WindowEvent(ScriptedInput::Event::Kind::Restored);
            _minimised = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            WindowEvent(ScriptedInput::Event::Kind::FocusLost);
            _focusLost = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            WindowEvent(ScriptedInput::Event::Kind::FocusGained);
            _focusLost = false;
            break;
        case SDL_WINDOWEVENT_CLOSE: App::RequestQuit(); break;
        default: break;
        }
        UpdatePause();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        if (!_minimised) WindowEvent(ScriptedInput::Event::Kind::Minimised);
        _minimised = true;
        UpdatePause();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (_minimised) WindowEvent(ScriptedInput::Event::Kind::Restored);
        _minimised = false;
        UpdatePause();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        Input::Key(SDL_GetKeyName(e.key.keysym.sym), down);
        const bool toggle = e.key.keysym.sym == SDLK_F11 ||
                            ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
        if (down && !e.key.repeat && toggle) {
            _window->ToggleFullscreen();
            HearSize();
        }
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::PointerMove(0, _window->WindowToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const Vector2 p = _window->WindowToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (e.button.button == SDL_BUTTON_LEFT) {
            down ? Input::PointerDown(0, p) : Input::PointerUp(0, p);
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            Input::MouseButton(1, down);
        } else if (e.button.button == SDL_BUTTON_MIDDLE) {
            Input::MouseButton(2, down);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const Vector2 p = _window->NormalizedToScreen({e.tfinger.x, e.tfinger.y});
        const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        if (e.type == SDL_FINGERDOWN) {
            Input::PointerDown(id, p);
        } else if (e.type == SDL_FINGERMOTION) {
            Input::PointerMove(id, p);
        } else {
            Input::PointerUp(id, p);
            _fingers.erase(e.tfinger.fingerId);
        }
        break;
    }
    default: break;
    }
}

} // namespace engine
