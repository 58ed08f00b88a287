// The loudness meter the generator sets levels with, against figures BS.1770 and R128 fix, and
// the reader of the loudness report.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/sfxgen/AsPlayed.h"
#include "tools/sfxgen/Loudness.h"

namespace {

constexpr int RATE = 44100;

std::vector<float> Tone(double hz, double db, double seconds, double phase = 0.0) {
    std::vector<float> out(static_cast<size_t>(seconds * RATE));
    const double a = std::pow(10.0, db / 20.0);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(a * std::sin(2 * M_PI * hz * static_cast<double>(i) / RATE + phase));
    return out;
}

std::vector<float> Then(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(LoudnessMeter, MatchesTheReferenceFigures) {
    struct Case {
        const char* what;
        std::vector<float> left, right;
        bool loop;
        double integrated, shortTermMax;
    };
    const auto tone = Tone(997, -20, 5);
    const Case cases[] = {
        // A full-scale 997 Hz sine in one channel reads -3.01 LUFS.
        {"full-scale sine, one channel of two", Tone(997, 0, 5), std::vector<float>(5 * RATE, 0.0f), true, -3.01,
         -3.01},
        {"-20 dBFS sine on both channels", tone, tone, true, -20.0, -20.0},
        // The K-weighting: 0.69 dB up at 1 kHz (the -0.691 of the formula takes it back out), its
        // +4 dB shelf at 8 kHz, and 40 Hz on the slope of the 38 Hz high-pass (-5.6 dB).
        {"-20 dBFS at 8 kHz", Tone(8000, -20, 5), {}, true, -23.70 + 4.0, -23.70 + 4.0},
        {"-20 dBFS at 40 Hz", Tone(40, -20, 5), {}, true, -23.70 - 5.58, -23.70 - 5.58},
        // 20 LU down is a pause: the relative gate leaves it out of the integrated figure (the
        // blocks across the change take 0.06 off).
        {"loud then very quiet", Then(Tone(997, -20, 10), Tone(997, -40, 10)), {}, false, -23.07, -23.01},
        // 3 s of tone in 10 s of silence: short-term shows it whole, the gate drops the silence
        // but keeps the six blocks that overlap the tone's ends (27 whole blocks and six that
        // are half full on average: 0.41 dB under the tone).
        {"a burst in silence",
         Then(Then(std::vector<float>(2 * RATE), Tone(997, -20, 3)), std::vector<float>(5 * RATE)),
         {},
         false,
         -23.42,
         -23.01},
    };
    for (const Case& c : cases) {
        const sfxgen::Loudness l = sfxgen::MeasureLoudness(c.left, c.right, c.loop);
        EXPECT_NEAR(l.integrated, c.integrated, 0.15) << c.what;
        EXPECT_NEAR(l.shortTermMax, c.shortTermMax, 0.15) << c.what;
    }
}

TEST(LoudnessMeter, TruePeakFindsThePeaksBetweenSamples) {
    // A quarter of the sample rate, 45 degrees off: every sample sits 3 dB under the crest.
    const auto between = Tone(RATE / 4.0, -6, 1, M_PI / 4);
    float samplePeak = 0.0f;
    for (float x : between) samplePeak = std::max(samplePeak, std::fabs(x));
    EXPECT_NEAR(sfxgen::ToDb(samplePeak), -9.0, 0.1);
    EXPECT_NEAR(sfxgen::MeasureLoudness(between, {}, true).truePeak, -6.0, 0.3);
    // On the samples themselves, nothing is added.
    EXPECT_NEAR(sfxgen::MeasureLoudness(Tone(441, -6, 1, M_PI / 2), {}, true).truePeak, -6.0, 0.05);
}

TEST(LoudnessMeter, SilenceAndNothingReadAsSilence) {
    const std::vector<float> silent(RATE, 0.0f);
    for (const auto* signal : {&silent, static_cast<const std::vector<float>*>(nullptr)}) {
        const auto l = sfxgen::MeasureLoudness(signal ? *signal : std::vector<float>{}, {}, false);
        EXPECT_EQ(l.integrated, sfxgen::SILENCE_LUFS);
        EXPECT_EQ(l.truePeak, sfxgen::SILENCE_LUFS);
    }
}

TEST(LoudnessReport, DamagedOrForeignFilesAreNamedNotMeasured) {
    const auto dir = std::filesystem::temp_directory_path() / ("wigdrop-loudness-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A valid header whose data chunk claims more than the file holds, a text file, an 8-bit file.
    std::string header(
        "RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00",
        36);
    const std::pair<const char*, std::string> files[] = {
        {"short.wav", header + std::string("data\xff\xff\x00\x00\x01\x02", 10)},
        {"text.wav", "not a sound at all"},
        {"eight.wav", std::string(header).replace(34, 2, std::string("\x08\x00", 2)) +
                          std::string("data\x02\x00\x00\x00\x80\x80", 10)},
    };
    for (const auto& [name, bytes] : files) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        sfxgen::ClipMeasure m;
        std::string error;
        EXPECT_FALSE(sfxgen::MeasureClipFile(dir / name, m, error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << "the message names the file: " << error;
    }
    std::filesystem::remove_all(dir);
}
