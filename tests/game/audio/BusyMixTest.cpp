// The game's own mix at a busy moment: the in-game music, a loop and three loud effects at once,
// through the engine's mixer and mix limiter, as a real device would play them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixLimiter.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"

using engine::AudioChannel;
using engine::AudioClip;
using engine::AudioDevice;

namespace {

std::shared_ptr<const AudioClip> Generated(const std::string& folder, const std::string& name) {
    std::string error;
    auto clip = AudioClip::FromFile(
        std::filesystem::path(WIGDROP_GENERATED_CONTENT_DIR) / "Audio" / folder / (name + ".wav"), error);
    EXPECT_TRUE(clip) << error;
    return clip;
}


}  // namespace

TEST(BusyMix, MusicALoopAndThreeEffectsTogetherNeverClip) {
    engine::Time::Reset();
    struct Voice {
        const char* folder;
        const char* name;
        float volume;
        bool loop;
    } voices[] = {{"BGM", "BGM_InGame", 0.5f, true},
                  {"SE", "SE_Fire_Loop", 1.0f, true},
                  {"SE", "SE_ExploM", 1.0f, false},
                  {"SE", "SE_Launch", 1.0f, false},
                  {"SE", "SE_Cracker", 1.0f, false}};
    std::vector<std::unique_ptr<AudioChannel>> channels;
    for (const Voice& v : voices) {
        auto clip = Generated(v.folder, v.name);
        ASSERT_TRUE(clip);
        auto& c = channels.emplace_back(std::make_unique<AudioChannel>());
        c->SetClip(clip);
        c->SetVolume(v.volume);
        c->SetLoop(v.loop);
        c->Play();  // the device, once open, starts them all where the clock says: at once
    }

    // Two seconds of output from the first sound on.
    constexpr size_t WANTED = 2 * 44100 * 2;
    AudioDevice::MixStats stats;
    const std::vector<int16_t> heard = audio_test::HearMix(WANTED, [&] { stats = AudioDevice::Stats(); });
    engine::Time::Reset();

    ASSERT_EQ(heard.size(), WANTED);
    int peak = 0, railed = 0;
    for (int16_t s : heard) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        if (s == INT16_MAX || s == INT16_MIN) ++railed;
    }
    EXPECT_EQ(railed, 0) << "clipped samples in the output";
    EXPECT_EQ(stats.overflowedSamples, 0) << "the sum overflowed before it reached the limiter";
    EXPECT_LE(peak, static_cast<int>(engine::MixLimiter::CEILING * 32767.0f) + 1);
    EXPECT_LT(stats.lowestGain, 1.0f) << "the moment was not busy enough to need the limiter";
}
