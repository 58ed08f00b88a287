#pragma once
// A look-ahead true-peak limiter for whole clips: the gain comes down smoothly just before a peak
// that would pass the ceiling and recovers after it, the same gain on every channel so the
// stereo picture stays put. A loop's gain wraps round, so the join stays seamless.
#include <vector>

namespace sfxgen {

class Limiter {
public:
    /// Measures the peaks of `channels` once; Apply can then be tried at several gains.
    Limiter(std::vector<const std::vector<float>*> channels, bool loop);

    /// The channels scaled by `gainDb` with the true peak held under `ceilingDb`. The gain's own
    /// movement can lift a peak between samples by a hair; `exact` checks the result and trims
    /// until none passes the ceiling (a trial that is only measured for loudness can skip it).
    std::vector<std::vector<float>> Apply(double gainDb, double ceilingDb, double releaseSeconds, bool exact) const;

private:
    std::vector<float> Gain(double gain, double ceiling, double releaseSeconds) const;

    std::vector<const std::vector<float>*> _channels;
    bool _loop = false;
    std::vector<float> _peaks;
};

}  // namespace sfxgen
