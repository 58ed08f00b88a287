// The engine's own channel mixer, without a device: what the output callback is given, sample by
// sample.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioStream.h"
#include "engine/audio/ChannelMixer.h"

using engine::ChannelMixer;

namespace {

// Each call moves the playing voices on by `frames`, so successive calls return successive output
// buffers.
std::vector<int16_t> Mixed(ChannelMixer& mixer, size_t frames) {
    std::vector<int16_t> out(frames * 2, 12345);  // whatever was there before is overwritten
    mixer.Mix(out.data(), frames);
    return out;
}

} // namespace

TEST(ChannelMixer, AddsEveryVoiceAtItsOwnGainRoundedAndSilenceWhereNoneSounds) {
    ChannelMixer mixer;
    EXPECT_EQ(Mixed(mixer, 4), std::vector<int16_t>(8, 0)) << "nothing playing: silence";
    const std::vector<int16_t> a = {1000, -1000, 1001, -1001, 3, -3, 0, 0};
    const std::vector<int16_t> b = {-400, 400, 7, 7, 100, 200, 300, 400};
    // Voices keep the address of their gain, not its value, so a gain must outlive the voice that
    // uses it.
    ChannelMixer::Gain quarter{0.25f}, half{0.5f};
    mixer.Play(0, a.data(), 4, 0, &quarter);
    mixer.Play(3, b.data(), 4, 0, &half);  // voices 1 and 2 unused
    EXPECT_EQ(mixer.PlayingCount(), 2);
    // 1001 × 0.25 = 250.25 → 250; -1001 × 0.25 → -250; 3 × 0.25 → 1; 7 × 0.5 = 3.5 → 4 (away from 0).
    EXPECT_EQ(Mixed(mixer, 4), (std::vector<int16_t>{50, -50, 254, -246, 51, 99, 150, 200}));
    EXPECT_EQ(mixer.PlayingCount(), 0) << "both one-shots played out";
    EXPECT_EQ(Mixed(mixer, 2), std::vector<int16_t>(4, 0));
}

TEST(ChannelMixer, OneShotsEndMidBufferAndLoopsWrapAcrossBuffers) {
    struct Case {
        const char* what;
        // Rounds after the first: 0 plays once, 1 plays twice, and a negative value goes on until
        // halted.
        int repeats;
        size_t buffer;
        std::vector<int16_t> left;  // the left channel of three buffers
    } cases[] = {
        {"a one-shot, then silence", 0, 2, {1, 2, 3, 0, 0, 0}},
        {"played twice", 1, 2, {1, 2, 3, 1, 2, 3}},
        {"looped until halted", -1, 4, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        ChannelMixer mixer;
        // Three frames whose value is their own number, equal on both sides, so the output shows
        // which frame was read.
        const std::vector<int16_t> clip = {1, 1, 2, 2, 3, 3};
        ChannelMixer::Gain full{1.0f};
        mixer.Play(5, clip.data(), 3, c.repeats, &full);
        std::vector<int16_t> left;
        for (int i = 0; i < 3; ++i) {
            // With buffers of 2 the 3-frame clip ends in the middle of the second one; with
            // buffers of 4 the loop wraps inside every one.
            const auto out = Mixed(mixer, c.buffer);
            for (size_t f = 0; f < c.buffer; ++f) {
                left.push_back(out[2 * f]);
                EXPECT_EQ(out[2 * f], out[2 * f + 1]) << c.what;
            }
        }
        EXPECT_EQ(left, c.left) << c.what;
        // Played twice, the clip uses its sixth and last frame at the very end of the third
        // buffer, and must count as finished without another Mix.
        EXPECT_EQ(mixer.Playing(5), c.repeats < 0) << c.what;
    }
}

TEST(ChannelMixer, GainChangesReachTheNextBufferAndAHaltedVoiceIsNoLongerRead) {
    ChannelMixer mixer;
    std::vector<int16_t> clip(2 * 8, 8000);
    ChannelMixer::Gain gain{1.0f};
    mixer.Play(0, clip.data(), 8, -1, &gain);
    EXPECT_EQ(Mixed(mixer, 2)[0], 8000);
    // Nothing is told to the mixer: it reads the gain through the pointer at the next Mix, and
    // 8000 × 0.125 = 1000.
    gain = 0.125f;
    EXPECT_EQ(Mixed(mixer, 2)[0], 1000);
    mixer.Halt(0);
    // Any read of the old voice after Halt would now put 77 into the output instead of silence.
    clip.assign(clip.size(), 77);  // the owner may change or free its samples now
    EXPECT_FALSE(mixer.Playing(0));
    EXPECT_EQ(Mixed(mixer, 2), std::vector<int16_t>(4, 0));
    mixer.Halt(40);  // a voice never used: nothing
}

// Each addition saturates at 16 bits, as SDL's mixing did: the limiter counts the sum's overflow
// by the samples that sit at the limits.
TEST(ChannelMixer, TheSumSaturatesAtEachAddition) {
    ChannelMixer mixer;
    const std::vector<int16_t> loud = {30000, -30000}, back = {-30000, 30000};
    ChannelMixer::Gain full{1.0f};
    mixer.Play(0, loud.data(), 1, 0, &full);
    mixer.Play(1, loud.data(), 1, 0, &full);
    // 30000 + 30000 = 60000 is cut to 32767, and the right side to -32768. The one-frame voices
    // have then played out, so their numbers are free again.
    EXPECT_EQ(Mixed(mixer, 1), (std::vector<int16_t>{32767, -32768}));
    mixer.Play(0, loud.data(), 1, 0, &full);
    mixer.Play(1, loud.data(), 1, 0, &full);
    mixer.Play(2, back.data(), 1, 0, &full);
    // The third voice is added to the sum already cut: 32767 - 30000 = 2767. Cutting only the
    // final sum would give 30000.
    EXPECT_EQ(Mixed(mixer, 1), (std::vector<int16_t>{2767, -2768}));
}

TEST(ChannelMixer, AStreamedOneShotEndsAfterItsFramesAndALoopStartsOver) {
    const auto file = std::filesystem::path(WIGDROP_GENERATED_CONTENT_DIR) / "Audio" / "BGM" / "BGM_Title.ogg";
    std::string error;
    auto decoded = engine::AudioStream::Open(file, error);
    ASSERT_TRUE(decoded) << error;
    const int64_t frames = decoded->Frames();
    std::vector<int16_t> head(2 * 1500), tail(2 * 100);
    // The expected samples come from a stream of their own, because reading moves a stream's
    // position.
    decoded->Fill(head.data(), 1500, false);
    ASSERT_TRUE(decoded->Seek(frames - 100));
    decoded->Fill(tail.data(), 100, false);

    auto stream = engine::AudioStream::Open(file, error);
    ASSERT_TRUE(stream) << error;
    ChannelMixer mixer;
    ChannelMixer::Gain full{1.0f};
    // The fourth argument is the number of frames left in this round, so the one-shot ends after
    // 1500. The mixer gets a bare pointer, and the stream has to outlive the voice.
    mixer.PlayStream(1, stream.get(), false, 1500, &full);
    const auto once = Mixed(mixer, 2000);  // read in pieces, ended mid-buffer
    EXPECT_EQ(std::vector<int16_t>(once.begin(), once.begin() + 3000), head);
    EXPECT_EQ(std::vector<int16_t>(once.begin() + 3000, once.end()), std::vector<int16_t>(1000, 0));
    EXPECT_FALSE(mixer.Playing(1));

    ASSERT_TRUE(stream->Seek(frames - 100));
    // The caller has placed the stream 100 frames before its end and says so; after those the loop
    // goes back to the first frame.
    mixer.PlayStream(1, stream.get(), true, 100, &full);
    // 1600 frames are the 100 of the tail and the 1500 of the head, or 200 and 3000 samples.
    const auto looped = Mixed(mixer, 1600);
    EXPECT_EQ(std::vector<int16_t>(looped.begin(), looped.begin() + 200), tail);
    EXPECT_EQ(std::vector<int16_t>(looped.begin() + 200, looped.end()), head) << "joined sample for sample";
    EXPECT_TRUE(mixer.Playing(1));
    mixer.HaltAll();
    EXPECT_EQ(mixer.PlayingCount(), 0);
}
