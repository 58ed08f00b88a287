/*
 * Checks how a clip hands out its samples: resampled for a pitch, joined up for a loop, and
 * converted from a WAV file to the mixer's format. The helpers judge the signal instead of
 * comparing samples: the number of zero crossings gives the cycles, and the largest step shows up
 * clicks. Samples are interleaved stereo, so the previous sample of the same channel is two
 * entries back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "AudioTestSupport.h"

using engine::AudioClip;

namespace {

int RisingZeroCrossings(const AudioClip::Samples& samples) {
    int count = 0;
    // Left channel only. Zero counts as non-negative, so a wave that lands exactly on zero is
    // counted once.
    for (size_t i = 2; i < samples.size(); i += 2) count += samples[i - 2] < 0 && samples[i] >= 0;
    return count;
}

// Largest sample-to-sample change, away from the clip's edges (which start from silence).
int MaxStep(const AudioClip::Samples& s) {
    int step = 0;
    for (size_t i = 16; i + 16 < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 2]));
    return step;
}

} // namespace

TEST(AudioClip, PitchResamplingChangesLengthAndFrequency) {
    const auto clip = audio_test::Sine("tone", 1.0, 441.0);
    const int original = RisingZeroCrossings(*clip->SamplesAt(1.0f, false));
    struct Case {
        float pitch;
        double lengthRatio;
    };
    // The ratio is 1 / pitch: at 1.25 a clip of 44100 frames shrinks to about 35280.
    for (const Case c : {Case{2.0f, 0.5}, Case{0.5f, 2.0}, Case{1.25f, 0.8}}) {
        SCOPED_TRACE(c.pitch);
        const auto copy = clip->SamplesAt(c.pitch, false);
        const double frames = static_cast<double>(copy->size()) / AudioClip::CHANNELS;
        EXPECT_NEAR(frames / static_cast<double>(clip->FrameCount()), c.lengthRatio, 1e-4);
        // The same number of cycles in a clip of the new length: frequency × pitch.
        EXPECT_NEAR(RisingZeroCrossings(*copy), original, 1);
        // A faster sine is steeper in proportion to its pitch; 5 % and 2 units are left for
        // rounding.
        EXPECT_LE(MaxStep(*copy), MaxStep(*clip->SamplesAt(1.0f, false)) * c.pitch * 1.05 + 2);
    }
    EXPECT_EQ(clip->SamplesAt(2.0f, false), clip->SamplesAt(2.0f, false)) << "copies are cached per pitch";
}

TEST(AudioClip, PeriodicCopyOfALoopStillJoinsItsStart) {
    const auto clip = audio_test::Sine("loop", 1.0, 441.0);  // a whole number of cycles
    const auto copy = clip->SamplesAt(1.37f, true);
    const size_t n = copy->size();
    // Left sample of the first frame against that of the last, which are neighbours when the loop
    // wraps.
    const int join = std::abs((*copy)[0] - (*copy)[n - 2]);
    EXPECT_LE(join, MaxStep(*copy) + 2);
}

TEST(AudioClip, PitchIsKeptWithinItsRange) {
    EXPECT_EQ(AudioClip::ClampPitch(0.0f), AudioClip::MIN_PITCH);
    EXPECT_EQ(AudioClip::ClampPitch(100.0f), AudioClip::MAX_PITCH);
    // NaN fails every comparison, so an ordinary clamp would let it through.
    EXPECT_EQ(AudioClip::ClampPitch(std::nanf("")), 1.0f);
}

TEST(AudioClip, MonoFilesAtOtherRatesAreConvertedToTheMixerFormat) {
    const auto dir = std::filesystem::temp_directory_path() / "wigdrop-clip-test";
    // 22050 mono samples at 22050 Hz last one second, which the conversion must preserve.
    std::vector<int16_t> mono(22050, 1000);
    audio_test::WriteWav(dir / "SE_Mono.wav", mono, 22050, 1);
    std::string error;
    const auto clip = AudioClip::FromFile(dir / "SE_Mono.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Name(), "SE_Mono");
    EXPECT_NEAR(clip->Length(), 1.0, 0.01);
    EXPECT_FALSE(AudioClip::FromFile(dir / "Missing.wav", error));
    EXPECT_NE(error.find("Missing.wav"), std::string::npos);
    std::filesystem::remove_all(dir);
}
