#include "Mastering.h"

#include <cmath>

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

    // Limiting takes a little loudness off the peaks; a few rounds find the gain that lands on
    // the target anyway.
    const Limiter limiter(channels, sound.loop);
    const double release = music ? 0.08 : 0.05;
    double gainDb = sound.heard - now;
    std::vector<Mono> out;
    for (int round = 0; round < 10; ++round) {
        out = limiter.Apply(gainDb, CEILING_DBTP, release, false);
        const double miss = sound.heard - MeasureAsPlayed(out[0], stereo ? out[1] : Mono{}, sound.loop, music, false).integrated;
        if (std::fabs(miss) < 0.05) break;
        gainDb += miss;
    }
    out = limiter.Apply(gainDb, CEILING_DBTP, release, true);
    audio.left = std::move(out[0]);
    if (stereo) audio.right = std::move(out[1]);
    if (!sound.loop) {
        SoftenEdges(audio.left, 0.001, 0.01);
        if (stereo) SoftenEdges(audio.right, 0.001, 0.01);
    }
}

} // namespace sfxgen
