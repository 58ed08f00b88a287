// Checks the sounds the build generates: every clip of the game's sound list (AudioName) is there,
// in the right folder, of a sensible length and level, and loops repeat without a jump where the
// end meets the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "src/core/AudioName.h"

using engine::AudioClip;

namespace {

using Expected = AudioName::Sound;

constexpr int CLIP_LIMIT = 31130;  // 0.95 of full scale: no sample may reach the rails

std::filesystem::path GeneratedAudio() { return std::filesystem::path(WIGDROP_GENERATED_CONTENT_DIR) / "Audio"; }

class GeneratedSounds : public ::testing::TestWithParam<Expected> {};

} // namespace

TEST_P(GeneratedSounds, IsThereAtAGoodLevelAndJoinsCleanly) {
    const Expected e = GetParam();
    std::string error;
    const auto clip = AudioClip::FromFile(GeneratedAudio() / e.folder / (std::string(e.name) + ".wav"), error);
    ASSERT_TRUE(clip) << error;
    const auto& s = *clip->SamplesAt(1.0f, false);
    const size_t n = s.size();
    ASSERT_GT(n, 4u);

    if (std::string(e.folder) == "BGM") {
        EXPECT_GE(clip->Length(), 20.0);
        EXPECT_LE(clip->Length(), 60.0);
    } else {
        EXPECT_LE(clip->Length(), 4.0) << "effects stay short";
    }

    int peak = 0;
    std::vector<int> steps;
    steps.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        if (i >= 2) steps.push_back(std::abs(s[i] - s[i - 2]));
    }
    EXPECT_LE(peak, CLIP_LIMIT) << "clipping";
    EXPECT_GE(peak, 32767 / 10) << "too quiet to hear";

    if (e.loop) {
        // The step from the last frame back to the first must look like an ordinary step of the
        // clip. Cutting these tunes at an arbitrary point jumps by 10 to 40 median steps; a
        // seamless join stays within a few.
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2), steps.end());
        const int median = steps[steps.size() / 2];
        for (size_t c = 0; c < 2; ++c) {
            const int seam = std::abs(s[c] - s[n - 2 + c]);
            EXPECT_LE(seam, 3 * median + 16) << "channel " << c << ": the loop jumps by " << seam << " (median step " << median << ")";
        }
    } else {
        for (size_t c = 0; c < 2; ++c) {
            EXPECT_LE(std::abs(static_cast<int>(s[c])), 64) << "a one-shot starts from silence";
            EXPECT_LE(std::abs(static_cast<int>(s[n - 2 + c])), 64) << "a one-shot ends in silence";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryClip, GeneratedSounds, ::testing::ValuesIn(AudioName::ALL),
                         [](const auto& info) { return std::string(info.param.name); });
