#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
bool g_open = false;
std::string g_lastError;
// Slot i is SDL_mixer channel i; null marks a free number.
std::vector<AudioChannel*> g_channels;
} // namespace

namespace audio_mixer {
int Acquire(AudioChannel* channel) {
    for (size_t i = 0; i < g_channels.size(); ++i) {
        if (!g_channels[i]) {
            g_channels[i] = channel;
            return static_cast<int>(i);
        }
    }
    g_channels.push_back(channel);
    if (g_open) Mix_AllocateChannels(static_cast<int>(g_channels.size()));
    return static_cast<int>(g_channels.size() - 1);
}

void Release(int index) {
    if (index >= 0 && index < static_cast<int>(g_channels.size())) g_channels[static_cast<size_t>(index)] = nullptr;
}

bool DeviceOpen() { return g_open; }
} // namespace audio_mixer

bool AudioDevice::Open() {
    if (g_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        g_lastError = SDL_GetError();
        Log::Warning("no audio output (" + g_lastError + "); the game runs silent");
        return false;
    }
    // No format changes allowed: SDL converts to the device, so clips stay in one layout.
    if (Mix_OpenAudioDevice(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, AudioClip::CHANNELS, 1024, nullptr, 0) != 0) {
        g_lastError = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Log::Warning("no audio output (" + g_lastError + "); the game runs silent");
        return false;
    }
    g_open = true;
    g_lastError.clear();
    Mix_AllocateChannels(static_cast<int>(g_channels.size()));
    // Channels that were playing before the device existed join in where the clock says they are.
    for (AudioChannel* channel : g_channels) {
        if (channel) channel->SyncOutput();
    }
    return true;
}

void AudioDevice::Close() {
    if (!g_open) return;
    for (AudioChannel* channel : g_channels) {
        if (channel) channel->DropOutput();
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

bool AudioDevice::IsOpen() { return g_open; }
const std::string& AudioDevice::LastError() { return g_lastError; }

} // namespace engine
