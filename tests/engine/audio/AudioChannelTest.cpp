/*
 * Checks that a channel's playing state and position follow the game clock with the output device
 * open or closed, and that the device picks up, counts and drops the sounds of channels. The
 * parameterised tests play a clip, step the clock by hand and read the state back; nothing waits
 * for real playback. The two plain tests open the device themselves, one successfully and one
 * under settings that make it fail. Clock, device, log sink and environment variables belong to
 * the whole process, so the tests reset them when done.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "AudioTestSupport.h"

using engine::AudioChannel;
using engine::Time;

namespace {

void Advance(double seconds) {
    // Frames of at most 0.1 s: Advance(0.25) gives 0.1, 0.1 and about 0.05. Ten steps of 0.1 sum
    // to slightly less than 1.0, and without the 1e-9 margin that would add a tiny eleventh frame.
    for (double t = 0; t < seconds - 1e-9; t += 0.1) Time::BeginFrame(static_cast<float>(std::min(0.1, seconds - t)));
}

class AudioChannelTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Time::Reset();
        if (GetParam()) {
            // A fatal failure in SetUp skips the test body, so no test meant for the device runs
            // without it.
            ASSERT_TRUE(engine::AudioDevice::Open()) << engine::AudioDevice::LastError();
        }
    }
    void TearDown() override {
        // Runs for both parameters. The channels are locals of the test body, so they are
        // destroyed before the device closes.
        engine::AudioDevice::Close();
        Time::Reset();
    }
};

} // namespace

// Without a device and with the dummy device alike, the state follows the clip on the game clock.
TEST_P(AudioChannelTest, OneShotEndsWithItsClipAndLoopsRunUntilStopped) {
    AudioChannel channel;
    channel.Play();
    EXPECT_FALSE(channel.IsPlaying()) << "no clip, nothing to play";

    channel.SetClip(audio_test::Sine("tone", 1.0));
    channel.Play();
    Advance(0.6);
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_NEAR(channel.Position(), 0.6, 1e-6);
    // 0.6 + 0.5 = 1.1 s, past the end of the 1.0 s clip.
    Advance(0.5);
    EXPECT_FALSE(channel.IsPlaying());

    channel.SetLoop(true);
    EXPECT_FALSE(channel.IsPlaying()) << "a finished one-shot does not come back when it is made a loop";
    channel.Play();
    // Two full rounds of the 1.0 s clip and half of a third: the position is 2.5 - 2 × 1.0 = 0.5.
    Advance(2.5);
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_NEAR(channel.Position(), 0.5, 1e-6);
    channel.Stop();
    EXPECT_FALSE(channel.IsPlaying());
}

// Also runs with the device closed, so a pause has to hold the channels' clocks and not just the
// output.
TEST_P(AudioChannelTest, WhilePausedEveryChannelsClockStandsStill) {
    AudioChannel shot, loop;
    shot.SetClip(audio_test::Sine("tone", 1.0));
    loop.SetClip(audio_test::Sine("hum", 0.5));
    loop.SetLoop(true);
    shot.Play();
    loop.Play();
    // The 0.5 s loop has wrapped once and stands at 0.1, while the one-shot is at 0.6.
    Advance(0.6);
    engine::AudioDevice::SetPaused(true);
    // Pauses are not counted: the single SetPaused(false) below has to be enough to resume.
    engine::AudioDevice::SetPaused(true);  // twice is once
    Advance(5.0);
    EXPECT_TRUE(shot.IsPlaying()) << "a one-shot does not run out while paused";
    EXPECT_NEAR(shot.Position(), 0.6, 1e-6);
    EXPECT_NEAR(loop.Position(), 0.1, 1e-6);
    AudioChannel late;  // started while paused: it waits too
    late.SetClip(audio_test::Sine("late", 1.0));
    late.Play();
    Advance(2.0);
    EXPECT_NEAR(late.Position(), 0.0, 1e-6);
    engine::AudioDevice::SetPaused(false);
    Advance(0.3);
    EXPECT_NEAR(shot.Position(), 0.9, 1e-6);
    EXPECT_NEAR(loop.Position(), 0.4, 1e-6);
    EXPECT_NEAR(late.Position(), 0.3, 1e-6);
    // Played time is now 0.6 + 0.3 + 0.2 = 1.1 s; the 7 s spent paused do not count.
    Advance(0.2);
    EXPECT_FALSE(shot.IsPlaying());
}

TEST_P(AudioChannelTest, PitchChangesHowFastTheClipRunsAlsoMidway) {
    AudioChannel channel;
    channel.SetClip(audio_test::Sine("tone", 1.0));
    channel.SetPitch(2.0f);
    channel.Play();
    // The position is measured in clip time, not elapsed time: 0.4 s at pitch 2 is 0.8.
    Advance(0.4);
    EXPECT_NEAR(channel.Position(), 0.8, 1e-6);
    channel.SetPitch(0.5f);  // 0.2 s of clip left, now at half speed
    // 0.8 + 0.3 × 0.5 = 0.95, still inside the clip; 0.2 s more gives 1.05, past its end. Applying
    // the new pitch to the whole 0.9 s elapsed would give 0.45 and leave the channel playing.
    Advance(0.3);
    EXPECT_TRUE(channel.IsPlaying());
    Advance(0.2);
    EXPECT_FALSE(channel.IsPlaying());
}

TEST_P(AudioChannelTest, ALoopMadeOneShotMidwayEndsAtTheEndOfTheClip) {
    AudioChannel channel;
    channel.SetClip(audio_test::Sine("tone", 1.0));
    channel.SetLoop(true);
    channel.Play();
    Advance(1.7);
    // 1.7 s have been played of a 1.0 s clip. The finished round must be dropped here, or the new
    // one-shot would count as over at once.
    channel.SetLoop(false);
    EXPECT_NEAR(channel.Position(), 0.7, 1e-6);
    Advance(0.2);
    EXPECT_TRUE(channel.IsPlaying());
    Advance(0.2);
    EXPECT_FALSE(channel.IsPlaying());
}

TEST_P(AudioChannelTest, ChangingTheClipStopsAndVolumeStaysInRange) {
    AudioChannel channel;
    channel.SetClip(audio_test::Sine("a", 1.0));
    channel.Play();
    // The new clip is not started in place of the old one; it needs its own Play.
    channel.SetClip(audio_test::Sine("b", 1.0));
    EXPECT_FALSE(channel.IsPlaying());
    channel.SetVolume(1.7f);
    EXPECT_EQ(channel.Volume(), 1.0f);
    channel.SetVolume(-0.2f);
    EXPECT_EQ(channel.Volume(), 0.0f);
}

// Bool() runs each TEST_P above twice, and the lambda puts the device's state into the test name.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutDevice, AudioChannelTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DummyDevice" : "NoDevice"; });

TEST(AudioDevice, ChannelsRenderOnTheDeviceAndFallSilentWhenStopped) {
    Time::Reset();
    AudioChannel early;
    early.SetClip(audio_test::Sine("tone", 2.0));
    early.SetLoop(true);
    // With no device yet, this only starts the channel's clock; Open has to find the playing
    // channel later.
    early.Play();
    ASSERT_TRUE(engine::AudioDevice::Open()) << engine::AudioDevice::LastError();
    EXPECT_EQ(engine::AudioDevice::SoundingChannels(), 1) << "a loop started before the device opened joins in";
    {
        AudioChannel second;
        second.SetClip(audio_test::Sine("tone", 2.0));
        second.Play();
        // A pitch change in mid-play must leave the channel with one voice, so the count stays at
        // 2.
        second.SetPitch(1.5f);
        EXPECT_EQ(engine::AudioDevice::SoundingChannels(), 2);
    }
    EXPECT_EQ(engine::AudioDevice::SoundingChannels(), 1) << "a destroyed channel stops its sound";
    early.Stop();
    EXPECT_EQ(engine::AudioDevice::SoundingChannels(), 0);
    engine::AudioDevice::Close();
    Time::Reset();
}

// No sound system, or one that refuses the output: the game runs silent with one warning, and
// the channels keep their states on the clock; a background open ends the same way.
TEST(AudioDevice, AnOutputThatCannotOpenLeavesASilentGameAndOneWarning) {
    struct Case {
        const char* what;
        const char* driver;
        // Null where the driver needs no output file.
        const char* file;
    } cases[] = {{"no such driver", "no-such-driver", nullptr},
                 {"the device refuses", "disk", "/nonexistent-folder/wigdrop-audio.raw"}};
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may overwrite the string that getenv returned; after this `was` is
    // only tested for null.
    const std::string driver = was ? was : "";
    for (const Case& c : cases) {
        for (const bool background : {false, true}) {
            Time::Reset();
            setenv("SDL_AUDIODRIVER", c.driver, 1);
            if (c.file) setenv("SDL_DISKAUDIOFILE", c.file, 1);
            std::vector<std::string> warnings;
            engine::Log::SetSink([&](engine::Log::Level level, const std::string& m) {
                if (level == engine::Log::Level::Warning) warnings.push_back(m);
            });
            AudioChannel channel;
            channel.SetClip(audio_test::Sine("tone", 1.0));
            channel.Play();
            bool opened = false;
            if (background) {
                engine::AudioDevice::OpenInBackground();
                // The deadline turns an open that never finishes into a failed check instead of a
                // hanging test.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (engine::AudioDevice::Opening() && std::chrono::steady_clock::now() < deadline) {
                    engine::AudioDevice::Poll();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                opened = engine::AudioDevice::IsOpen();
            } else {
                opened = engine::AudioDevice::Open();
            }
            // Restored before the checks, since a failed ASSERT below leaves the test at once.
            if (was) setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
            else unsetenv("SDL_AUDIODRIVER");
            unsetenv("SDL_DISKAUDIOFILE");
            EXPECT_FALSE(opened) << c.what;
            EXPECT_FALSE(engine::AudioDevice::Opening()) << c.what;
            EXPECT_FALSE(engine::AudioDevice::LastError().empty()) << c.what;
            Advance(0.5);
            EXPECT_TRUE(channel.IsPlaying()) << c.what;
            EXPECT_NEAR(channel.Position(), 0.5, 1e-6) << c.what;
            EXPECT_EQ(engine::AudioDevice::SoundingChannels(), 0) << c.what;
            engine::AudioDevice::Close();  // nothing to close: harmless
            // The sink refers to the local `warnings`, so it has to go before the ASSERT can
            // return.
            engine::Log::SetSink({});
            // Counted after Close, so a warning from closing would fail the test too.
            ASSERT_EQ(warnings.size(), 1u) << c.what;
            EXPECT_NE(warnings[0].find("runs silent"), std::string::npos) << warnings[0];
        }
    }
    Time::Reset();
}
