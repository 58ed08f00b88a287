#pragma once
// Small helpers for the audio tests: synthetic clips and WAV files written on the spot.
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace audio_test {

/// A stereo sine at the mixer rate.
inline std::shared_ptr<engine::AudioClip> Sine(const std::string& name, double seconds, double hz = 441.0) {
    const auto frames = static_cast<size_t>(seconds * engine::AudioClip::SAMPLE_RATE);
    std::vector<int16_t> samples(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<int16_t>(std::lround(12000.0 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) /
                                                                          engine::AudioClip::SAMPLE_RATE)));
        samples[2 * i] = v;
        samples[2 * i + 1] = v;
    }
    return engine::AudioClip::FromSamples(name, samples, engine::AudioClip::SAMPLE_RATE, 2);
}

/// A 16-bit PCM WAV file.
inline void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int rate, int channels) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

/// SDL's file output, written as fast as it can be mixed (into nothing): seconds of mix in a moment.
class FastOutput {
public:
    FastOutput() : _driver(Get("SDL_AUDIODRIVER")) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    ~FastOutput() {
        if (_driver.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", _driver.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }
    FastOutput(const FastOutput&) = delete;
    FastOutput& operator=(const FastOutput&) = delete;

private:
    static std::string Get(const char* name) {
        const char* v = std::getenv(name);
        return v ? v : "";
    }
    std::string _driver;
};

/// Opens the device on the fast file output, hears `wanted` samples of the mix from its first
/// sound on (fewer if 20 s pass first), runs `beforeClose` and closes the device.
inline std::vector<int16_t> HearMix(size_t wanted, const std::function<void()>& beforeClose = {}) {
    std::mutex mutex;
    std::condition_variable full;
    std::vector<int16_t> heard;
    engine::AudioDevice::SetOutputListener([&](const int16_t* samples, size_t count) {
        std::lock_guard lock(mutex);
        for (size_t i = 0; i < count && heard.size() < wanted; ++i)
            if (!heard.empty() || samples[i] != 0) heard.push_back(samples[i]);
        if (heard.size() >= wanted) full.notify_one();
    });
    bool opened = false;
    {
        FastOutput output;
        opened = engine::AudioDevice::Open();
    }
    if (opened) {
        std::unique_lock lock(mutex);
        full.wait_for(lock, std::chrono::seconds(20), [&] { return heard.size() >= wanted; });
    }
    if (beforeClose) beforeClose();
    engine::AudioDevice::Close();
    engine::AudioDevice::SetOutputListener({});
    std::lock_guard lock(mutex);
    return heard;
}

} // namespace audio_test
