// Sound read from Ogg Vorbis files as it is needed: clips that know their length before they are
// decoded, long tunes played straight from their file, and the output opened in the background.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "AudioTestSupport.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::AudioChannel;
using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioStream;

namespace {

// WIGDROP_GENERATED_CONTENT_DIR is set by the build; the tests that call this need the generated
// tunes and effects to exist there.
std::filesystem::path Generated(const std::string& folder, const std::string& name) {
    return std::filesystem::path(WIGDROP_GENERATED_CONTENT_DIR) / "Audio" / folder / (name + ".ogg");
}

std::shared_ptr<AudioClip> Load(const std::filesystem::path& file) {
    std::string error;
    auto clip = AudioClip::FromFile(file, error);
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed load is
    // recorded here and the pointer is returned as it is.
    EXPECT_TRUE(clip) << error;
    return clip;
}

std::filesystem::path TempDir() {
    // The same folder for every test of one process, and a separate one for each process.
    auto dir = std::filesystem::path(::testing::TempDir()) / ("audio_stream_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TEST(AudioClip, AnOggClipHasItsLengthFromItsHeadersAndIsDecodedOnFirstUse) {
    struct Case {
        const char* folder;
        const char* name;
        // Whether the clip offers a path to be played from directly; expected of the long tune,
        // not of the short effect.
        bool streamed;
    };
    for (const Case c : {Case{"BGM", "BGM_Title", true}, Case{"SE", "SE_Button", false}}) {
        SCOPED_TRACE(c.name);
        const auto clip = Load(Generated(c.folder, c.name));
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->Decoded()) << "nothing is decoded until the clip is used";
        EXPECT_EQ(!clip->StreamPath().empty(), c.streamed);
        // Read before the first SamplesAt call, so this length cannot come from decoding.
        const int64_t announced = clip->FrameCount();
        ASSERT_GT(announced, 0);
        const auto samples = clip->SamplesAt(1.0f, false);
        EXPECT_TRUE(clip->Decoded());
        // FrameCount counts frames and size() counts samples, so they differ by the number of
        // channels.
        EXPECT_EQ(static_cast<int64_t>(samples->size()), announced * AudioClip::CHANNELS);
        EXPECT_EQ(clip->FrameCount(), announced) << "the clocks keep to the announced length";
    }
}

TEST(AudioClip, AFileGoneBeforeItsFirstPlayGivesSilenceOfTheSameLength) {
    const auto copy = TempDir() / "SE_Gone.ogg";
    // Overwriting lets the test pass over a copy left in the folder by an earlier run.
    std::filesystem::copy_file(Generated("SE", "SE_Button"), copy, std::filesystem::copy_options::overwrite_existing);
    const auto clip = Load(copy);
    ASSERT_TRUE(clip);
    // Removed after the headers were read and before any samples were asked for, so that the
    // decoding on first use is what fails.
    std::filesystem::remove(copy);
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::Log::Level level, const std::string& m) {
        if (level == engine::Log::Level::Error) errors.push_back(m);
    });
    // A pitch other than 1 makes the missing samples go through the request for a resampled copy
    // as well.
    const auto samples = clip->SamplesAt(1.5f, false);
    // The sink refers to the local `errors`, so it is removed before an ASSERT can leave the test.
    engine::Log::SetSink({});
    EXPECT_TRUE(samples->empty());
    // The announced length survives the failure, so a channel's clock still has a clip length to
    // run against.
    EXPECT_GT(clip->FrameCount(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("SE_Gone.ogg"), std::string::npos) << errors[0];
}

TEST(AudioStream, ReadsLoopsSampleExactAndEndsAOneShotInSilence) {
    const auto file = Generated("BGM", "BGM_Title");
    const auto decoded = Load(file)->SamplesAt(1.0f, false);
    const int64_t frames = static_cast<int64_t>(decoded->size()) / 2;
    std::string error;
    auto stream = AudioStream::Open(file, error);
    ASSERT_TRUE(stream) << error;
    ASSERT_EQ(stream->Rate(), AudioClip::SAMPLE_RATE);
    ASSERT_EQ(stream->Frames(), frames);

    // Across the loop's seam: the last 1000 frames, then the first 2000 again.
    constexpr int64_t BEFORE = 1000, AFTER = 2000;
    std::vector<int16_t> heard((BEFORE + AFTER) * 2);
    // Puts the read position 1000 frames before the end, so the 3000 frames asked for next have to
    // cross the seam.
    ASSERT_TRUE(stream->Seek(frames - BEFORE));
    stream->Fill(heard.data(), BEFORE + AFTER, true);
    for (int64_t i = 0; i < BEFORE + AFTER; ++i) {
        // The expected frame wraps with the loop: i = 999 is the last frame of the tune, and i =
        // 1000 gives frames % frames = 0, the first.
        const int64_t at = (frames - BEFORE + i) % frames;
        ASSERT_EQ(heard[2 * i], (*decoded)[2 * at]) << "frame " << i;
        ASSERT_EQ(heard[2 * i + 1], (*decoded)[2 * at + 1]) << "frame " << i;
    }

    ASSERT_TRUE(stream->Seek(frames - BEFORE));
    // `heard` still holds the looped samples from above, so the zeros checked below prove that
    // Fill writes the silence itself and does not just stop.
    stream->Fill(heard.data(), BEFORE + AFTER, false);
    EXPECT_TRUE(std::equal(heard.begin(), heard.begin() + BEFORE * 2, decoded->end() - BEFORE * 2));
    EXPECT_TRUE(std::all_of(heard.begin() + BEFORE * 2, heard.end(), [](int16_t v) { return v == 0; }));
}

TEST(AudioStream, FilesThatAreNotVorbisAreRefusedByName) {
    const auto dir = TempDir();
    // Begins with the letters of an Ggg page but holds no valid one. The next file is a proper WAV
    // under the wrong extension, and Missing.ogg is never written.
    std::ofstream(dir / "Noise.ogg", std::ios::binary) << "OggS but not really a Vorbis stream at all";
    audio_test::WriteWav(dir / "Wave.ogg", std::vector<int16_t>(200, 100), 44100, 2);
    for (const char* name : {"Noise.ogg", "Wave.ogg", "Missing.ogg"}) {
        std::string error;
        EXPECT_FALSE(AudioStream::Open(dir / name, error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_FALSE(AudioClip::FromFile(dir / name, error)) << name;
    }
}

// What the device plays of a looping clip: a second of output from its first sound on.
std::vector<int16_t> Heard(const std::shared_ptr<const AudioClip>& clip) {
    // Playing starts before the device is open; HearMix opens it and the loop joins in. No frame
    // passes on the game clock in between, so each run begins at the start of the clip.
    AudioChannel channel;
    channel.SetClip(clip);
    channel.SetLoop(true);
    channel.Play();
    // 44100 stereo frames are 88200 samples, one second of output. HearMix returns fewer if the
    // device fails to open or its time runs out.
    auto heard = audio_test::HearMix(44100 * 2);
    EXPECT_EQ(heard.size(), 44100u * 2) << AudioDevice::LastError();
    return heard;
}

// A long tune is read from its file as it plays, and heard exactly as the decoded tune would be.
TEST(AudioDevice, ALongClipIsPlayedFromItsFileAsDecoded) {
    engine::Time::Reset();
    const auto clip = Load(Generated("BGM", "BGM_Title"));
    ASSERT_FALSE(clip->StreamPath().empty());
    const auto fromFile = Heard(clip);
    // Has to come before the SamplesAt call below, which decodes the clip.
    EXPECT_FALSE(clip->Decoded()) << "streamed, not decoded";
    // The same samples without a file behind them, so this copy can only be played from memory.
    const auto inMemory = AudioClip::FromSamples("copy", *clip->SamplesAt(1.0f, false), AudioClip::SAMPLE_RATE, 2);
    ASSERT_TRUE(inMemory->StreamPath().empty());
    const auto fromMemory = Heard(inMemory);
    engine::Time::Reset();
    ASSERT_EQ(fromFile.size(), fromMemory.size());
    // HearMix drops the silence before the first sound, so both recordings start at the same
    // sample however long the device took to begin.
    EXPECT_TRUE(fromFile == fromMemory);
}

TEST(AudioDevice, OpenedInTheBackgroundItPlaysWhatIsPlayingOnceTheLoopPollsIt) {
    engine::Time::Reset();
    AudioChannel loop;
    loop.SetClip(audio_test::Sine("tone", 1.0));
    loop.SetLoop(true);
    loop.Play();
    AudioDevice::OpenInBackground();
    // Called while the first open may still be under way.
    AudioDevice::OpenInBackground();  // once is enough
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!AudioDevice::IsOpen() && std::chrono::steady_clock::now() < deadline) {
        // The open is completed from this thread; the deadline keeps a failed one from looping
        // forever.
        AudioDevice::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(AudioDevice::IsOpen()) << AudioDevice::LastError();
    EXPECT_FALSE(AudioDevice::Opening());
    EXPECT_EQ(engine::AudioDevice::SoundingChannels(), 1) << "the loop joins in";
    AudioDevice::Close();

    AudioDevice::OpenInBackground();
    // Close also has to end an open that is still pending, leaving neither flag set and nothing to
    // turn up later.
    AudioDevice::Close();  // before anything polled it: closed all the same
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_FALSE(AudioDevice::Opening());
    engine::Time::Reset();
}
