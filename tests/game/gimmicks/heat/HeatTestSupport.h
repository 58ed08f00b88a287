#pragma once
// The game fixture with a sound manager over a folder of short synthetic clips (one per sound
// of the heat, water and bubble gimmicks), and the sound events read as "kind name".
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Runtime.h"
#include "src/audio/SEManager.h"
#include "src/core/AudioName.h"
#include "src/game/GameManager.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/game/GameTestSupport.h"

namespace heattest {

class HeatTest : public gametest::GameTest {
protected:
    static std::filesystem::path Root() {
        return std::filesystem::temp_directory_path() / ("wigdrop-heat-" + std::to_string(::getpid()));
    }
    static void SetUpTestSuite() {
        for (const char* name : {AudioName::SE_DRYER_LOOP, AudioName::SE_WATER_LOOP, AudioName::SE_FIRE,
                                 AudioName::SE_FIRE_LOOP, AudioName::SE_CAP, AudioName::SE_OIL, AudioName::SE_BALLOON}) {
            std::vector<int16_t> samples(4410 * 2, 1000);
            audio_test::WriteWav(Root() / "Audio" / "SE" / (std::string(name) + ".wav"), samples, 44100, 2);
        }
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(Root()); }

    void SetUp() override {
        GameTest::SetUp();
        engine::AudioLibrary::SetSearchRoots({Root()});
        ASSERT_TRUE(runtime->LoadSceneNow("PlayFixture"));
        runtime->CreateObject("SE")->AddComponent<SEManager>();
        gm = Find<GameManager>();
        ASSERT_NE(gm, nullptr);
    }
    void TearDown() override {
        GameTest::TearDown();
        engine::AudioLibrary::ResetSearchRoots();
    }
    void LoadAdditive(const std::string& scene) {
        ASSERT_TRUE(runtime->LoadSceneNow(scene, engine::LoadSceneMode::Additive));
    }
    /// Sound events since the last call, as "kind name".
    static std::vector<std::string> TakeSounds() {
        std::vector<std::string> out;
        for (const auto& e : Events("sound")) out.push_back(e["kind"].get<std::string>() + " " + e["name"].get<std::string>());
        gametest::CapturedEvents().clear();
        return out;
    }
    static int Count(const std::vector<std::string>& sounds, const std::string& entry) {
        int n = 0;
        for (const auto& s : sounds) n += s == entry;
        return n;
    }

    GameManager* gm = nullptr;
};

} // namespace heattest
