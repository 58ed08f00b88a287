#include "engine/input/Gamepad.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

struct GamepadState {
    bool open = false;
    std::vector<SDL_GameController*> pads;  // in the order they came; the first plays
};

GamepadState& S() {
    // Not a run service: SDL's controllers outlive a runtime and are closed by Close.
    static GamepadState state;
    return state;
}

SDL_JoystickID IdOf(SDL_GameController* pad) { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)); }

SDL_GameController* Playing() { return S().pads.empty() ? nullptr : S().pads.front(); }

// The playing pad's buttons and axes as the game sees them, released: the pad that takes over
// reports its own state from its next change.
void ReleasePad() {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
        if (name) Input::ControllerButton(name, false);
    }
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a));
        if (name) Input::ControllerAxis(name, 0.0f);
    }
}

ScriptedInput::Event Fed(ScriptedInput::Event::Kind kind, const char* name, float value = 0.0f) {
    ScriptedInput::Event e;
    e.frame = Time::FrameCount();
    e.kind = kind;
    e.key = name ? name : "";
    e.value = value;
    return e;
}

} // namespace

bool Gamepad::Open() {
    if (S().open) return true;
    // Buttons by place, not by the letter printed on them: "a" is the south button on every pad
    // (on a Nintendo pad SDL would otherwise give its east "A" that name).
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("no game controller support: ") + SDL_GetError());
        return false;
    }
    // Pads already plugged in are announced as added by SDL's first event pump.
    S().open = true;
    return true;
}

void Gamepad::Close() {
    GamepadState& s = S();
    if (!s.open) return;
    if (!s.pads.empty()) ReleasePad();
    for (SDL_GameController* pad : s.pads) SDL_GameControllerClose(pad);
    s.pads.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s.open = false;
}

bool Gamepad::IsOpen() { return S().open; }

std::optional<ScriptedInput::Event> Gamepad::HandleEvent(const SDL_Event& e) {
    GamepadState& s = S();
    if (!s.open) return std::nullopt;
    using Kind = ScriptedInput::Event::Kind;
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
        const bool known =
            std::any_of(s.pads.begin(), s.pads.end(), [id](SDL_GameController* p) { return IdOf(p) == id; });
        if (known) break;
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            s.pads.push_back(pad);
            Log::Info(std::string("game controller connected: ") +
                      (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?") +
                      (s.pads.size() == 1 ? " (plays)" : ""));
        } else {
            Log::Warning(std::string("a game controller could not be opened: ") + SDL_GetError());
        }
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        const auto it = std::find_if(s.pads.begin(), s.pads.end(),
                                     [&](SDL_GameController* p) { return IdOf(p) == e.cdevice.which; });
        if (it == s.pads.end()) break;
        if (it == s.pads.begin()) ReleasePad();
        SDL_GameControllerClose(*it);
        s.pads.erase(it);
        Log::Info("game controller disconnected");
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        SDL_GameController* pad = Playing();
        if (!pad || IdOf(pad) != e.cbutton.which) break;
        const char* name =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        if (!name) break;
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        Input::ControllerButton(name, down);
        return Fed(down ? Kind::ButtonDown : Kind::ButtonUp, name);
    }
    case SDL_CONTROLLERAXISMOTION: {
        SDL_GameController* pad = Playing();
        if (!pad || IdOf(pad) != e.caxis.which) break;
        const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
        if (!name) break;
        // -32768 .. 32767 to -1 .. 1: the full push reads 1 either way.
        const float value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        Input::ControllerAxis(name, value);
        return Fed(Kind::Axis, name, value);
    }
    default: break;
    }
    return std::nullopt;
}

bool Gamepad::Connected() { return Playing() != nullptr; }

std::string Gamepad::Name() {
    SDL_GameController* pad = Playing();
    const char* name = pad ? SDL_GameControllerName(pad) : nullptr;
    return name ? name : "";
}

int Gamepad::Count() { return static_cast<int>(S().pads.size()); }

} // namespace engine
