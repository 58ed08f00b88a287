#include "engine/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr size_t RING = MixLimiter::LOOKAHEAD + 1;
constexpr double FULL_SCALE = 32767.0;
}  // namespace

MixLimiter::MixLimiter(int channels, int sampleRate)
    : _channels(std::max(1, channels)), _recover(std::exp(-1.0 / (RELEASE_SECONDS * std::max(1, sampleRate)))) {
    Reset();
}

void MixLimiter::Reset() {
    _delayed.assign(RING * static_cast<size_t>(_channels), 0.0f);
    _allowed.assign(RING, 1.0);
    _least.assign(RING, 1.0);
    _held = 1.0;
    _at = 0;
    _lowestGain = 1.0f;
    _overflowed = 0;
}

void MixLimiter::Process(int16_t* samples, size_t count) {
    const auto channels = static_cast<size_t>(_channels);
    const double ceiling = CEILING * FULL_SCALE;
    for (size_t frame = 0; frame + channels <= count; frame += channels) {
        _at = (_at + 1) % RING;
        // The newest frame: back to full level, and the gain it would need to stay under the ceiling.
        double peak = 0.0;
        for (size_t c = 0; c < channels; ++c) {
            const int16_t in = samples[frame + c];
            if (in == INT16_MAX || in == INT16_MIN) ++_overflowed;
            const float x = static_cast<float>(in) / HEADROOM;
            _delayed[_at * channels + c] = x;
            peak = std::max(peak, std::fabs(static_cast<double>(x)));
        }
        const double needed = peak > ceiling ? ceiling / peak : 1.0;
        _held = std::min(needed, 1.0 - (1.0 - _held) * _recover);
        _allowed[_at] = _held;
        // The frame LOOKAHEAD back may have no more gain than any frame up to the newest; the
        // gain applied to it is the mean of that over the LOOKAHEAD frames before it, which
        // turns a sudden dip into a ramp that is still low enough at the peak itself.
        const size_t oldest = (_at + 1) % RING;
        _least[oldest] = *std::min_element(_allowed.begin(), _allowed.end());
        double sum = 0.0;
        for (double g : _least) sum += g;
        const double gain = sum / static_cast<double>(RING);
        _lowestGain = std::min(_lowestGain, static_cast<float>(gain));
        for (size_t c = 0; c < channels; ++c) {
            const double y = std::round(_delayed[oldest * channels + c] * gain);
            samples[frame + c] = static_cast<int16_t>(std::clamp(y, -ceiling, ceiling));
        }
    }
}

}  // namespace engine
