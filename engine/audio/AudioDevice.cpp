#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ChannelMixer.h"
#include "engine/audio/MixLimiter.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
bool g_open = false;
std::string g_lastError;
// Slot i is the mixer's voice i; null marks a free number.
std::vector<AudioChannel*> g_channels;
ChannelMixer g_voices;
SDL_AudioDeviceID g_device = 0;

// The limiter and the listener are used by SDL's audio thread, which holds the mutex for each
// buffer it mixes; the main thread takes it only to replace one of them or to read the stats.
std::mutex g_outputMutex;
std::unique_ptr<MixLimiter> g_limiter;
AudioDevice::OutputListener g_listener;

// A background open: the thread opens the output and says how it went; Poll takes it from there.
std::thread g_opener;
std::atomic<bool> g_openerDone{false};
bool g_openerOk = false;
SDL_AudioDeviceID g_openerDevice = 0;
std::string g_openerError;

struct AudioPauseState final : Service {
    bool paused = false;
    double since = 0.0;   // unscaled time when the pause began
    double stopped = 0.0; // seconds spent paused before that
    void OnApplicationPause(bool pause) override { AudioDevice::SetPaused(pause); }
};
AudioPauseState& ThePause() { return Services::Get<AudioPauseState>(); }

struct BusState final : Service {
    float gains[2] = {1.0f, 1.0f};
};
BusState& TheBuses() { return Services::Get<BusState>(); }

// SDL's audio thread asks for every buffer here: the voices' sum, then the limiter. Until the
// main thread has put the output to use (no limiter yet) it plays silence.
void Output(void*, Uint8* stream, int length) {
    auto* samples = reinterpret_cast<int16_t*>(stream);
    const auto count = static_cast<size_t>(std::max(0, length)) / sizeof(int16_t);
    std::lock_guard lock(g_outputMutex);
    if (!g_limiter) {
        std::memset(stream, 0, static_cast<size_t>(std::max(0, length)));
        return;
    }
    g_voices.Mix(samples, count / AudioClip::CHANNELS);
    g_limiter->Process(samples, count);
    if (g_listener) g_listener(samples, count);
}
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
    return static_cast<int>(g_channels.size() - 1);
}

void Release(int index) {
    if (index >= 0 && index < static_cast<int>(g_channels.size())) g_channels[static_cast<size_t>(index)] = nullptr;
}

ChannelMixer& Voices() { return g_voices; }
bool DeviceOpen() { return g_open; }
float BusGain(int bus) { return bus >= 0 && bus < 2 ? TheBuses().gains[bus] : 1.0f; }
bool Rendering() { return g_open && !ThePause().paused; }

double Now() {
    const AudioPauseState& p = ThePause();
    return (p.paused ? p.since : Time::UnscaledTimeSinceStart()) - p.stopped;
}
} // namespace audio_mixer

namespace {
// The slow part of opening: SDL's audio subsystem and the output device. Touches no channel.
SDL_AudioDeviceID OpenOutput(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return 0;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = AudioClip::CHANNELS;
    want.samples = 1024;
    want.callback = Output;
    // No format changes allowed: SDL converts to the device, so clips stay in one layout.
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_PauseAudioDevice(device, 0);  // silence until StartMixing puts the limiter in place
    return device;
}

void CloseOutput(SDL_AudioDeviceID device) {
    SDL_CloseAudioDevice(device);  // waits for the audio thread to leave the callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Failed(const std::string& error) {
    g_lastError = error;
    Log::Warning("no audio output (" + g_lastError + "); the game runs silent");
}

// On the main thread, with the output open: the mix, then every channel that should be heard.
void StartMixing() {
    {
        std::lock_guard lock(g_outputMutex);
        g_limiter = std::make_unique<MixLimiter>(AudioClip::CHANNELS, AudioClip::SAMPLE_RATE);
    }
    g_open = true;
    g_lastError.clear();
    // Channels that were playing before the device existed join in where the clock says they are.
    for (AudioChannel* channel : g_channels) {
        if (channel) channel->SyncOutput();
    }
}

// Waits for a background open (if any) and returns whether it opened the output.
bool JoinOpener() {
    if (!g_opener.joinable()) return false;
    g_opener.join();
    g_openerDone = false;
    if (!g_openerOk) Failed(g_openerError);
    else g_device = g_openerDevice;
    return g_openerOk;
}
} // namespace

bool AudioDevice::Open() {
    ThePause();  // made now, so that the application pause reaches it before any sound starts
    if (g_open) return true;
    if (JoinOpener()) {
        StartMixing();
        return true;
    }
    std::string error;
    g_device = OpenOutput(error);
    if (g_device == 0) {
        Failed(error);
        return false;
    }
    StartMixing();
    return true;
}

void AudioDevice::OpenInBackground() {
    ThePause();
    if (g_open || g_opener.joinable()) return;
    g_openerDone = false;
    g_opener = std::thread([] {
        g_openerDevice = OpenOutput(g_openerError);
        g_openerOk = g_openerDevice != 0;
        // SDL keeps its error text per thread and frees it only for threads it made itself.
        SDL_TLSCleanup();
        g_openerDone = true;
    });
}

void AudioDevice::Poll() {
    if (g_opener.joinable() && g_openerDone && JoinOpener()) StartMixing();
}

bool AudioDevice::Opening() { return g_opener.joinable(); }

void AudioDevice::Close() {
    if (JoinOpener()) {
        // Opened in the background and never used: nothing plays on it yet.
        CloseOutput(g_device);
        g_device = 0;
        return;
    }
    if (!g_open) return;
    for (AudioChannel* channel : g_channels) {
        if (channel) channel->DropOutput();
    }
    g_voices.HaltAll();
    CloseOutput(g_device);
    g_device = 0;
    g_open = false;
    std::lock_guard lock(g_outputMutex);
    g_limiter.reset();
}

void AudioDevice::SetPaused(bool paused) {
    AudioPauseState& p = ThePause();
    if (paused == p.paused) return;
    // The output of a paused channel is dropped and, on resuming, started again where its clock
    // stood, as when a device opens late.
    if (paused) {
        p.since = Time::UnscaledTimeSinceStart();
        p.paused = true;
        for (AudioChannel* channel : g_channels) {
            if (channel) channel->DropOutput();
        }
        return;
    }
    p.stopped += Time::UnscaledTimeSinceStart() - p.since;
    p.paused = false;
    for (AudioChannel* channel : g_channels) {
        if (channel) channel->SyncOutput();
    }
}

bool AudioDevice::Paused() { return ThePause().paused; }

void AudioDevice::SetBusVolume(AudioChannel::Bus bus, float volume) {
    TheBuses().gains[static_cast<int>(bus)] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    for (AudioChannel* channel : g_channels) {
        if (channel && channel->GetBus() == bus) channel->SetVolume(channel->Volume());
    }
}

float AudioDevice::BusVolume(AudioChannel::Bus bus) { return TheBuses().gains[static_cast<int>(bus)]; }

bool AudioDevice::IsOpen() { return g_open; }
int AudioDevice::SoundingChannels() { return g_voices.PlayingCount(); }
const std::string& AudioDevice::LastError() { return g_lastError; }

void AudioDevice::SetOutputListener(OutputListener listener) {
    std::lock_guard lock(g_outputMutex);
    g_listener = std::move(listener);
}

AudioDevice::MixStats AudioDevice::Stats() {
    std::lock_guard lock(g_outputMutex);
    if (!g_limiter) return {};
    return {g_limiter->LowestGain(), g_limiter->OverflowedSamples()};
}

} // namespace engine
