#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/MixLimiter.h"

using engine::MixLimiter;

namespace {

constexpr int RATE = 44100;
constexpr size_t L = MixLimiter::LOOKAHEAD;
const double CEILING = MixLimiter::CEILING * 32767.0;

// A stereo mix as it reaches the limiter: `level` is the sum's amplitude in full scales (the
// channels were mixed with the headroom), with a quiet stretch after it.
std::vector<int16_t> Mix(double level, double seconds, double quietSeconds) {
    const auto loud = static_cast<size_t>(seconds * RATE), quiet = static_cast<size_t>(quietSeconds * RATE);
    std::vector<int16_t> out;
    for (size_t i = 0; i < loud + quiet; ++i) {
        const double amplitude = i < loud ? level : 0.1;
        const double v =
            amplitude * MixLimiter::HEADROOM * 32767.0 * std::sin(2 * M_PI * 220.0 * static_cast<double>(i) / RATE);
        out.push_back(static_cast<int16_t>(std::lround(v)));
        out.push_back(static_cast<int16_t>(std::lround(-v)));
    }
    return out;
}

std::vector<int16_t> Limit(std::vector<int16_t> samples, size_t chunk = 1024 * 2) {
    MixLimiter limiter(2, RATE);
    for (size_t at = 0; at < samples.size(); at += chunk)
        limiter.Process(samples.data() + at, std::min(chunk, samples.size() - at));
    return samples;
}

int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

}  // namespace

TEST(MixLimiter, QuietMixComesBackAtFullLevelOnlyDelayed) {
    const auto in = Mix(0.7, 0.5, 0.0);
    const auto out = Limit(in, 2 * 333);  // buffers that split the look-ahead do not matter
    for (size_t i = 2 * L; i < in.size(); ++i)
        ASSERT_NEAR(out[i], in[i - 2 * L] / MixLimiter::HEADROOM, 1.0) << "frame " << i / 2;
}

TEST(MixLimiter, LoudSumsStayUnderTheCeilingAndRecoverAfter) {
    // A sum of one to four full-scale sounds, and a short burst far over the top.
    struct Case {
        double level, seconds;
    } cases[] = {{1.2, 0.5}, {2.5, 0.5}, {3.9, 0.5}, {3.9, 0.002}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " full scales for " << c.seconds << " s");
        const auto out = Limit(Mix(c.level, c.seconds, 1.0));
        const size_t loudEnd = static_cast<size_t>(c.seconds * RATE) * 2;
        EXPECT_LE(Peak(out, 0, out.size()), CEILING + 0.5);
        EXPECT_GE(Peak(out, 0, loudEnd + 2 * L), 0.95 * CEILING) << "limited, not silenced";
        // Half a second after the loud part the quiet part plays at its own level again.
        const int quiet = Peak(out, loudEnd + RATE, out.size());
        EXPECT_NEAR(quiet, 0.1 * 32767.0, 0.01 * 32767.0);
    }
}

TEST(MixLimiter, GainRampsDownBeforeAPeakInsteadOfStepping) {
    // Silence-level tone, then a sudden jump to twice full scale: the gain must already be
    // falling when the jump comes out, and fall in small steps.
    auto in = Mix(0.5, 0.2, 0.0);
    const auto jump = Mix(2.0, 0.2, 0.0);
    in.insert(in.end(), jump.begin(), jump.end());
    const auto out = Limit(in);
    const size_t at = static_cast<size_t>(0.2 * RATE) * 2 + 2 * L;  // the jump, as it comes out
    // Frame by frame gain, where the tone is not near a zero crossing.
    double previous = 1.0, largestStep = 0.0;
    size_t previousAt = at - 4 * L;
    for (size_t i = at - 4 * L; i < at + 2 * L; i += 2) {
        const double x = in[i - 2 * L] / MixLimiter::HEADROOM;
        if (std::fabs(x) < 4000) continue;
        const double gain = out[i] / x;
        largestStep = std::max(largestStep, (previous - gain) / static_cast<double>((i - previousAt) / 2));
        previous = gain;
        previousAt = i;
    }
    EXPECT_LT(largestStep, 0.02) << "per frame";
    EXPECT_LT(previous, 0.6) << "the gain came down to meet the jump";
}
