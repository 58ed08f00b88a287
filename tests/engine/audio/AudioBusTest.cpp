// The player's music and effects volumes, as the device plays them.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"

using engine::AudioChannel;
using engine::AudioDevice;

namespace {

// The loudest sample of a quarter second of SDL's file output (into nothing, as fast as it mixes)
// with one tone playing on `bus`.
int Peak(AudioChannel::Bus bus, float channelVolume) {
    engine::Time::Reset();
    AudioChannel channel;
    channel.SetBus(bus);
    channel.SetClip(audio_test::Sine("tone", 2.0));
    channel.SetVolume(channelVolume);
    channel.SetLoop(true);
    channel.Play();
    // Counts single samples, not frames: 44100 / 4 frames of two channels make 22050.
    constexpr size_t WANTED = 44100 / 4 * 2;
    std::mutex mutex;
    std::condition_variable full;
    size_t heard = 0;
    int peak = 0;
    // Set before the device opens, so the first samples are counted too. The callback runs outside
    // this thread and shares the counters with it, hence the mutex.
    AudioDevice::SetOutputListener([&](const int16_t* samples, size_t count) {
        std::lock_guard lock(mutex);
        // Stops at WANTED even in the middle of a buffer, so every call measures a stretch of the
        // same length.
        for (size_t i = 0; i < count && heard < WANTED; ++i, ++heard) peak = std::max(peak, std::abs(int{samples[i]}));
        if (heard >= WANTED) full.notify_one();
    });
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer getenv returned. From then on the
    // pointer is tested only for null.
    const std::string keep = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    const bool opened = AudioDevice::Open();
    // The environment is put back as soon as the device has been opened. A variable that was unset
    // before is removed again, not left empty.
    if (driver) {
        setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    EXPECT_TRUE(opened) << AudioDevice::LastError();
    {
        std::unique_lock lock(mutex);
        // The condition is tested before waiting, so a notification sent earlier is not missed.
        // The time limit keeps a device that delivers too little from hanging the test.
        full.wait_for(lock, std::chrono::seconds(20), [&] { return heard >= WANTED; });
    }
    // The listener refers to locals of this function, so the device is closed and the listener
    // removed before returning.
    AudioDevice::Close();
    AudioDevice::SetOutputListener({});
    engine::Time::Reset();
    return peak;
}

TEST(AudioBus, EachBusIsTurnedDownOverItsChannelsVolumeAndOnlyItsOwn) {
    const int full = Peak(AudioChannel::Bus::Music, 1.0f);
    // A silent reference would let the comparisons below pass with nothing but zeros.
    ASSERT_GT(full, 1000);
    // Bus volumes belong to the device class and must survive the closing and reopening in Peak.
    // The reference above is therefore measured before they are changed.
    AudioDevice::SetBusVolume(AudioChannel::Bus::Music, 0.25f);
    AudioDevice::SetBusVolume(AudioChannel::Bus::Effects, 0.0f);
    EXPECT_NEAR(Peak(AudioChannel::Bus::Music, 1.0f), full / 4, full / 40) << "the music at a quarter";
    EXPECT_NEAR(Peak(AudioChannel::Bus::Music, 0.5f), full / 8, full / 40) << "times the channel's own volume";
    EXPECT_EQ(Peak(AudioChannel::Bus::Effects, 1.0f), 0) << "the effects silent, the music not";
    EXPECT_FLOAT_EQ(AudioDevice::BusVolume(AudioChannel::Bus::Music), 0.25f);
    AudioDevice::SetBusVolume(AudioChannel::Bus::Music, 7.0f);
    EXPECT_FLOAT_EQ(AudioDevice::BusVolume(AudioChannel::Bus::Music), 1.0f) << "clamped";
}

} // namespace
