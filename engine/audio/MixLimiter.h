#pragma once
// The last stage of the game's mix. Every channel is mixed with HEADROOM (so a crowd of loud
// sounds does not overflow the 16-bit sum), and this stage brings the sum back up and, where it
// would pass CEILING, turns it down smoothly a moment before the peak and lets it recover after.
// Quiet moments pass through unchanged; several sounds together never clip.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class MixLimiter {
public:
    /// Gain each channel is mixed at, on top of its own volume: the sum overflows only when it
    /// passes four times full scale.
    static constexpr float HEADROOM = 0.25f;
    /// The highest sample the output reaches (-1 dBFS).
    static constexpr float CEILING = 0.891f;
    /// The output is this many frames behind the input, so the gain can fall before a peak.
    static constexpr size_t LOOKAHEAD = 64;
    static constexpr double RELEASE_SECONDS = 0.08;

    explicit MixLimiter(int channels, int sampleRate);

    /// Limits interleaved 16-bit samples in place (a whole number of frames).
    void Process(int16_t* samples, size_t count);
    /// Forgets the sound held in the look-ahead (the output restarts from silence).
    void Reset();

    /// The lowest gain applied since the last Reset (1 when nothing needed limiting).
    float LowestGain() const { return _lowestGain; }
    /// Samples of the input that sat at the 16-bit limits, i.e. that overflowed in the mix itself.
    int64_t OverflowedSamples() const { return _overflowed; }

private:
    int _channels = 2;
    double _recover = 0.0;         // how much of a dip is left after one frame
    double _held = 1.0;            // the allowed gain after the release, at the newest frame
    std::vector<float> _delayed;   // the last LOOKAHEAD + 1 frames of input, scaled back up
    std::vector<double> _allowed;  // their allowed gains
    std::vector<double> _least;    // per frame, the least allowed gain over the look-ahead after it
    size_t _at = 0;                // ring position of the newest frame
    float _lowestGain = 1.0f;
    int64_t _overflowed = 0;
};

}  // namespace engine
