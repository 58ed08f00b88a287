/*
 * Turns a pulse request into rumble on the attached game controllers, then reports it as an event
 * whether or not one rumbled. Pulse starts SDL's controller support if needed, refreshes the list
 * of open controllers and drives each of them. The open handles and the result of the SDL start
 * are file-wide state without a lock; Shutdown resets them, so a later pulse can start afresh.
 */
#include "engine/native/Haptics.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
bool g_deviceEnabled = false;
bool g_sdlReady = false;
// Remembers a failed start, so later pulses neither retry it nor repeat the warning; Shutdown
// clears it.
bool g_sdlFailed = false;
std::vector<SDL_GameController*> g_controllers;

bool EnsureSdl() {
    if (g_sdlReady) return true;
    if (g_sdlFailed) return false;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        // Reported once: a desktop without controller support just does not rumble.
        Log::Warning(std::string("no game controller support, vibration stays silent: ") + SDL_GetError());
        g_sdlFailed = true;
        return false;
    }
    g_sdlReady = true;
    return true;
}

// Controllers come and go; look again at every pulse (pulses are rare) instead of tracking
// device events that the input layer owns.
void RefreshControllers() {
    std::erase_if(g_controllers, [](SDL_GameController* c) {
        if (SDL_GameControllerGetAttached(c)) return false;
        SDL_GameControllerClose(c);
        return true;
    });
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i)) continue;
        // The index `i` shifts as devices come and go, so the instance id decides whether this
        // controller is already open. A second entry for it would rumble it twice.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        const bool open = std::any_of(g_controllers.begin(), g_controllers.end(), [id](SDL_GameController* c) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
        });
        if (open) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) g_controllers.push_back(c);
    }
}
} // namespace

bool Haptics::Pulse(const std::string& source, float strength, int milliseconds) {
    // Clamping lets NaN through and would turn infinity into full strength, so anything not finite
    // counts as 0.
    if (!std::isfinite(strength)) strength = 0.0f;
    strength = std::clamp(strength, 0.0f, 1.0f);
    milliseconds = std::clamp(milliseconds, 0, 5000);
    bool rumbled = false;
    if (g_deviceEnabled && EnsureSdl()) {
        RefreshControllers();
        // Maps 0–1 onto SDL's 16-bit motor range: 0.5 gives 32767.5, rounded to 32768, and 1 gives
        // 65535.
        const auto level = static_cast<Uint16>(std::lround(strength * 0xFFFF));
        for (SDL_GameController* c : g_controllers) {
            if (SDL_GameControllerRumble(c, level, level, static_cast<Uint32>(milliseconds)) == 0) rumbled = true;
        }
    }
    EventLog::Emit("vibrate", nlohmann::json{{"source", source},
                                             {"strength", strength},
                                             {"milliseconds", milliseconds},
                                             {"rumbled", rumbled}});
    return rumbled;
}

void Haptics::SetDeviceEnabled(bool enabled) {
    g_deviceEnabled = enabled;
    // Controller support starts now rather than at the first tap, which would stall a frame.
    if (enabled) EnsureSdl();
}
bool Haptics::DeviceEnabled() { return g_deviceEnabled; }

void Haptics::Shutdown() {
    for (SDL_GameController* c : g_controllers) SDL_GameControllerClose(c);
    g_controllers.clear();
    // SDL counts subsystem starts, so this balances the single successful one in EnsureSdl, after
    // the handles are closed.
    if (g_sdlReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    g_sdlReady = false;
    g_sdlFailed = false;
}

} // namespace engine
