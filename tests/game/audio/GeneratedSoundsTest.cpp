// Checks the sounds the build generates, decoded as the game decodes them: every clip of the game's sound list (AudioName) is there,
// in the right folder, of a sensible length and level, and loops repeat without a jump where the
// end meets the start; and their loudness as the game plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/audio/AudioClip.h"
#include "src/core/AudioName.h"
#include "tools/sfxgen/AsPlayed.h"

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
    // The exact samples (WAV) hold the mastering's ceiling; the game plays the Ogg Vorbis copy,
    // which must have the same length to the sample (or a loop would drift) and join as cleanly.
    const auto exact = AudioClip::FromFile(GeneratedAudio() / e.folder / (std::string(e.name) + ".wav"), error);
    ASSERT_TRUE(exact) << error;
    const auto clip = AudioClip::FromFile(GeneratedAudio() / e.folder / (std::string(e.name) + ".ogg"), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->FrameCount(), exact->FrameCount());
    const auto& s = *clip->SamplesAt(1.0f, false);
    const size_t n = s.size();
    ASSERT_GT(n, 4u);
    int exactPeak = 0;
    for (int16_t v : *exact->SamplesAt(1.0f, false)) exactPeak = std::max(exactPeak, std::abs(static_cast<int>(v)));
    EXPECT_LE(exactPeak, CLIP_LIMIT) << "clipping";

    if (std::string(e.folder) == "BGM") {
        EXPECT_GE(clip->Length(), 20.0);
        EXPECT_LE(clip->Length(), 180.0);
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
    // The codec's ringing may overshoot the ceiling a little, but never onto the rails.
    EXPECT_LT(peak, 32767) << "the encoded clip clips";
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
        // Vorbis smears an attack a little ahead of itself, so the first decoded sample of an
        // effect that starts sharply is not quite zero; a click would be far above this.
        for (size_t c = 0; c < 2; ++c) {
            EXPECT_LE(std::abs(static_cast<int>(s[c])), 1024) << "a one-shot starts from silence";
            EXPECT_LE(std::abs(static_cast<int>(s[n - 2 + c])), 64) << "a one-shot ends in silence";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryClip, GeneratedSounds, ::testing::ValuesIn(AudioName::ALL),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Measured once per run: the long tune takes a moment.
sfxgen::ClipMeasure Measure(const Expected& e) {
    static std::map<std::string, sfxgen::ClipMeasure> measured;
    if (const auto found = measured.find(e.name); found != measured.end()) return found->second;
    sfxgen::ClipMeasure m;
    std::string error;
    EXPECT_TRUE(sfxgen::MeasureClipFile(GeneratedAudio() / e.folder / (std::string(e.name) + ".wav"), m, error)) << error;
    return measured[e.name] = m;
}

} // namespace

// The levels as a player hears them, each clip against the in-game music: what the loudness
// report (tools/loudness) prints.
TEST(GeneratedSoundLevels, EveryClipSitsInItsBandAndUnderTheCeiling) {
    const double music = Measure({AudioName::BGM_IN_GAME, "BGM", true}).heard.integrated;
    for (const Expected& e : AudioName::ALL) {
        SCOPED_TRACE(e.name);
        const sfxgen::ClipMeasure m = Measure(e);
        const auto kind = std::string(e.folder) == "BGM" ? sfxgen::ClipKind::Music : e.loop ? sfxgen::ClipKind::Loop : sfxgen::ClipKind::OneShot;
        EXPECT_EQ(m.kind, kind) << "the file does not say what it is";
        const sfxgen::Band band = sfxgen::BandFor(kind, music);
        EXPECT_TRUE(band.Holds(m.heard.integrated))
            << m.heard.integrated << " LUFS as heard, outside " << band.low << ".." << band.high;
        // The ceiling holds for the file itself (music plays 6 dB under it); 16-bit rounding may
        // add a hair.
        EXPECT_LE(m.fileTruePeak, sfxgen::CEILING_DBTP + 0.01);
        if (kind == sfxgen::ClipKind::OneShot) {
            EXPECT_LE(m.onsetMs, 20.0) << "feedback that starts late feels laggy";
            // Booms keep enough above 150 Hz to be heard on a phone.
            EXPECT_LE(m.smallSpeakerLoss, 7.0);
        }
    }
}

TEST(GeneratedSoundLevels, TheMissStingIsShortAndUnderTheClearJingle) {
    const sfxgen::ClipMeasure miss = Measure({AudioName::SE_GAME_OVER, "SE", false});
    const sfxgen::ClipMeasure clear = Measure({AudioName::JINGLE_CLEAR, "SE", false});
    // The result music starts 1.8 s after a miss: the sting is over by then.
    EXPECT_LE(miss.seconds, 1.75);
    const double under = clear.heard.integrated - miss.heard.integrated;
    EXPECT_GE(under, 2.0);
    EXPECT_LE(under, 4.0);
}

TEST(GeneratedSoundLevels, TheInGameTuneRunsTwoToThreeMinutesBeforeItRepeats) {
    const sfxgen::ClipMeasure tune = Measure({AudioName::BGM_IN_GAME, "BGM", true});
    EXPECT_GE(tune.seconds, 120.0);
    EXPECT_LE(tune.seconds, 180.0);
}
