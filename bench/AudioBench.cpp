#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ChannelMixer.h"
#include "engine/audio/MixLimiter.h"
#include "engine/core/Time.h"

namespace {

std::shared_ptr<engine::AudioClip> Tone(double seconds) {
    const auto frames = static_cast<size_t>(seconds * engine::AudioClip::SAMPLE_RATE);
    std::vector<int16_t> samples(frames * 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i) * 0.03));
    return engine::AudioClip::FromSamples("tone", samples, engine::AudioClip::SAMPLE_RATE, 2);
}

} // namespace

// A new pitch for a one-second effect: the resampled copy made on first use (then cached).
static void BM_ResampleOneSecondEffect(benchmark::State& state) {
    const auto clip = Tone(1.0);
    float pitch = 0.5f;
    for (auto _ : state) {
        pitch = pitch >= 2.0f ? 0.5f : pitch + 0.01f;  // a fresh pitch each time: never cached
        benchmark::DoNotOptimize(clip->SamplesAt(pitch, false));
    }
}
BENCHMARK(BM_ResampleOneSecondEffect)->Unit(benchmark::kMillisecond);

// The sound-effect player's search for an idle channel, with all 30 busy (the worst case of a frame).
static void BM_FindIdleAmongThirtyBusy(benchmark::State& state) {
    const auto clip = Tone(5.0);
    std::vector<engine::AudioChannel> channels(30);
    for (auto& c : channels) {
        c.SetClip(clip);
        c.Play();
    }
    for (auto _ : state) {
        int idle = -1;
        for (size_t i = 0; i < channels.size() && idle < 0; ++i) {
            if (!channels[i].IsPlaying()) idle = static_cast<int>(i);
        }
        benchmark::DoNotOptimize(idle);
    }
}
BENCHMARK(BM_FindIdleAmongThirtyBusy);

// The mix limiter over one device buffer (1024 stereo frames) of a loud mix: the work it adds to
// the mixer thread every 23 ms.
static void BM_MixLimiterBuffer(benchmark::State& state) {
    engine::MixLimiter limiter(2, engine::AudioClip::SAMPLE_RATE);
    std::vector<int16_t> buffer(1024 * 2);
    int64_t n = 0;
    for (auto _ : state) {
        for (auto& s : buffer) s = static_cast<int16_t>(14000 * std::sin(static_cast<double>(n++) * 0.031));
        limiter.Process(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_MixLimiterBuffer)->Unit(benchmark::kMicrosecond);

// The channel mixer over one device buffer (1024 stereo frames) with 30 one-second voices at
// their own gains: the sum the output callback computes every 23 ms at a busy moment.
static void BM_MixThirtyVoicesBuffer(benchmark::State& state) {
    const auto clip = Tone(1.0);
    const auto samples = clip->SamplesAt(1.0f, true);
    const size_t frames = samples->size() / 2;
    engine::ChannelMixer mixer;
    std::vector<engine::ChannelMixer::Gain> gains(30);
    for (int i = 0; i < 30; ++i) {
        gains[static_cast<size_t>(i)] = 0.25f * static_cast<float>(i + 1) / 30.0f;
        mixer.Play(i, samples->data(), frames, -1, &gains[static_cast<size_t>(i)]);
    }
    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixThirtyVoicesBuffer)->Unit(benchmark::kMicrosecond);
