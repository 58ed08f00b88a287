/*
 * Gives tests of the sound players everything they listen to and report to. The clips are written
 * once per suite, while the hooks into the audio library, event log, debug log and mute setting
 * are set for each test before its scene is made. A test changes the mute setting through
 * SaveIsMute and reads what sounded through TakeSounds. The hooks are static and some capture the
 * fixture, so TearDown must clear them.
 */
#pragma once
// A runtime with a small folder of synthetic clips of known lengths, a mute setting the test
// controls, and the sound events captured.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Event.h"
#include "engine/core/EventLog.h"
#include "src/audio/MuteSetting.h"
#include "src/core/DebugLog.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace test {

class AudioPlayerTest : public RuntimeTest {
protected:
    static std::filesystem::path Root() {
        return std::filesystem::temp_directory_path() / ("wigdrop-players-" + std::to_string(::getpid()));
    }
    static void WriteClip(const std::string& folder, const std::string& name, double seconds) {
        // A clip of 0.2 s has 8820 frames, so 17640 samples for two channels.
        const auto frames = static_cast<size_t>(seconds * 44100);
        std::vector<int16_t> samples(frames * 2);
        // A sawtooth from 0 to 4950 that repeats every 100 frames; i / 2 gives both channels of a
        // frame the same value.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i / 2) % 100 * 50);
        audio_test::WriteWav(Root() / "Audio" / folder / (name + ".wav"), samples, 44100, 2);
    }
    static void SetUpTestSuite() {
        for (const char* tune : {"BGM_Title", "BGM_InGame", "BGM_Result"}) WriteClip("BGM", tune, 4.0);
        WriteClip("SE", "SE_Button", 0.2);
        WriteClip("SE", "SE_Fire_Loop", 1.0);
        WriteClip("SE", "SE_Long", 5.0);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(Root()); }

    void SetUp() override {
        RuntimeTest::SetUp();
        engine::AudioLibrary::SetSearchRoots({Root()});
        Sounds().clear();
        engine::EventLog::SetListener([](const std::string& line) {
            const auto j = nlohmann::json::parse(line);
            if (j["event"] == "sound") Sounds().push_back(j["kind"].get<std::string>() + " " + j["name"].get<std::string>());
        });
        DebugLog::SetSink([this](DebugLog::Kind, const std::string& m) { debugMessages.push_back(m); });
        MuteSetting::Connect({[this] { return muted; },
                              [this](MuteSetting::Handler h) { return onChangeMute.Add(std::move(h)); }});
        runtime->CreateScene("Main");
    }
    void TearDown() override {
        // The runtime goes down first, while the hooks its objects may still use are in place.
        RuntimeTest::TearDown();
        MuteSetting::Connect({});
        DebugLog::SetSink({});
        engine::EventLog::SetListener(nullptr);
        engine::AudioLibrary::ResetSearchRoots();
    }

    /// What the settings record does on a save: store, then tell every subscriber.
    void SaveIsMute(bool isMute) {
        // Stored before the event fires, so a subscriber that reads the setting back sees the new
        // value.
        muted = isMute;
        onChangeMute.Invoke(isMute);
    }
    /// Sound events since the last call, as "kind name".
    std::vector<std::string> TakeSounds() {
        auto out = Sounds();
        Sounds().clear();
        return out;
    }
    // Static because the event listener captures nothing; it is shared by all tests, which is why
    // SetUp empties it.
    static std::vector<std::string>& Sounds() {
        static std::vector<std::string> sounds;
        return sounds;
    }

    bool muted = false;
    engine::Event<bool> onChangeMute;
    std::vector<std::string> debugMessages;
};

} // namespace test
