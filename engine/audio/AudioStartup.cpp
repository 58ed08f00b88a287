// A run of the game opens the audio output before its first scene and closes it after its last
// frame. Headless runs play into SDL's dummy driver: the same mixer path, no sound, and channel
// states that follow the game clock exactly as with a real device.
#include <cstdlib>

#include "engine/app/App.h"
#include "engine/audio/AudioDevice.h"

namespace {

const bool g_registered = [] {
    engine::App::AddStartHook([](engine::Runtime&, const engine::AppOptions& options) {
        if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::AudioDevice::Open();  // without a device the game runs silent
        return true;
    });
    engine::App::AddStopHook([](engine::Runtime&, const engine::AppOptions&) { engine::AudioDevice::Close(); });
    return true;
}();

} // namespace
