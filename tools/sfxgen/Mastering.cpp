#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "AsPlayed.h"
#include "Limiter.h"

namespace sfxgen {

void Master(Sound& sound, bool music) {
    Stereo& audio = sound.audio;
    const bool stereo = !audio.right.empty();
    std::vector<const Mono*> channels{&audio.left};
    if (stereo) channels.push_back(&audio.right);
    const double now = MeasureAsPlayed(audio.left, audio.right, sound.loop, music, false).integrated;
    if (now <= SILENCE_LUFS) return;

    // Limiting takes loudness off the peaks, the more the harder it works: the gain that lands on
    // the target is found by the secant method (a few rounds), starting from the unlimited guess.
    const Limiter limiter(channels, sound.loop);
    const double release = music ? 0.08 : 0.05;
    auto loudnessAt = [&](double gainDb) {
        auto out = limiter.Apply(gainDb, CEILING_DBTP, release, false);
        const double l = MeasureAsPlayed(out[0], stereo ? out[1] : Mono{}, sound.loop, music, false).integrated;
        return std::make_pair(l, std::move(out));
    };
    double gain = sound.heard - now, lastGain = 0.0, lastLoudness = now;
    auto [loudness, out] = loudnessAt(gain);
    for (int round = 0; round < 8 && std::fabs(sound.heard - loudness) >= 0.05; ++round) {
        // How many LU a dB of gain still buys; never trust it below a tenth.
        const double step = gain - lastGain;
        const double slope = std::fabs(step) > 1e-9 ? std::clamp((loudness - lastLoudness) / step, 0.1, 1.0) : 1.0;
        lastGain = gain;
        lastLoudness = loudness;
        gain += std::clamp((sound.heard - loudness) / slope, -12.0, 12.0);
        std::tie(loudness, out) = loudnessAt(gain);
    }
    out = limiter.Apply(gain, CEILING_DBTP, release, true);
    audio.left = std::move(out[0]);
    if (stereo) audio.right = std::move(out[1]);
    if (!sound.loop) {
        SoftenEdges(audio.left, 0.001, 0.01);
        if (stereo) SoftenEdges(audio.right, 0.001, 0.01);
    }
}

}  // namespace sfxgen
