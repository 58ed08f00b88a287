#pragma once
// Loudness as a listener hears it, measured the broadcast way (EBU R128 over ITU-R BS.1770):
// K-weighted mean square in 400 ms blocks (momentary) and 3 s windows (short-term), integrated
// over the gated blocks, and the true peak from a 4x oversampled copy. The generator sets every
// clip's level with it, and the loudness report and the tests measure the written files with it.
#include <vector>

namespace sfxgen {

constexpr double SILENCE_LUFS = -120.0;  // what a silent clip measures as

struct Loudness {
    double integrated = SILENCE_LUFS;    // LUFS, gated (absolute -70, relative -10 LU)
    double shortTermMax = SILENCE_LUFS;  // LUFS, loudest 3 s window
    double momentaryMax = SILENCE_LUFS;  // LUFS, loudest 400 ms block
    double truePeak = SILENCE_LUFS;      // dBTP
};

/// Measures one or two channels (`right` empty for one) at RATE. A clip played once is measured
/// followed by silence, so a sound shorter than a window still fills one; a loop is measured as
/// it repeats, its windows running on across the join. Without `truePeak` that field is left out
/// (it costs more than the rest together).
Loudness MeasureLoudness(const std::vector<float>& left, const std::vector<float>& right, bool loop,
                         bool truePeak = true);

/// The highest absolute value of the signal between and at its samples, 4x oversampled: frame i
/// gets the peak of the interval from sample i to sample i + 1 over every channel.
std::vector<float> TruePeaks(const std::vector<const std::vector<float>*>& channels, bool loop);

double ToDb(double linear);
double FromDb(double db);

}  // namespace sfxgen
