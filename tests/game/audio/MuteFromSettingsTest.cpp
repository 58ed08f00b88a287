// The players against the real settings record: the saved mute setting is read at start and
// every save reaches the players.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/prefs/Prefs.h"
#include "src/audio/BGMManager.h"
#include "src/audio/SEManager.h"
#include "src/data/SettingDataManager.h"
#include "tests/game/audio/AudioPlayerTest.h"

namespace {

class MuteFromSettings : public test::AudioPlayerTest {
protected:
    void SetUp() override {
        AudioPlayerTest::SetUp();
        MuteSetting::Connect({});  // the record itself, not the test's stand-in
        _prefs = std::filesystem::temp_directory_path() / ("wigdrop-mute-" + std::to_string(getpid()));
        std::filesystem::remove_all(_prefs);
        engine::Prefs::SetFolder(_prefs);
        settings = runtime->CreateObject("Settings")->AddComponent<SettingDataManager>();
    }
    void TearDown() override {
        engine::Prefs::Close();
        engine::Prefs::SetFolder({});
        std::filesystem::remove_all(_prefs);
        AudioPlayerTest::TearDown();
    }

    std::filesystem::path _prefs;
    SettingDataManager* settings = nullptr;
};

} // namespace

TEST_F(MuteFromSettings, TheSavedSettingIsReadAtStartAndSavesReachThePlayers) {
    settings->SaveIsMute(true);
    auto* music = runtime->CreateObject("BGM")->AddComponent<BGMManager>();
    auto* effects = runtime->CreateObject("SE")->AddComponent<SEManager>();
    Frames(1);
    EXPECT_TRUE(music->IsMute());
    EXPECT_TRUE(effects->IsMute());
    music->PlayBGM("BGM_Title", BGMManager::BGM_FADE_SPEED_RATE_IMMEDIATELY);
    EXPECT_FALSE(music->Channels().front()->IsPlaying());

    settings->SaveIsMute(false);
    EXPECT_FALSE(effects->IsMute());
    EXPECT_TRUE(music->Channels().front()->IsPlaying()) << "the remembered tune starts";

    runtime->DestroyImmediate(effects->gameObject());
    settings->SaveIsMute(true);  // a removed player is no longer told
    EXPECT_FALSE(music->Channels().front()->IsPlaying());
}
