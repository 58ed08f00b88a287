// The native side pauses the music around a full-screen advertisement and resumes it after.
#include <gmock/gmock.h>

#include "engine/native/NativeCallbacks.h"
#include "src/audio/BGMManager.h"
#include "src/native/AdManager.h"
#include "tests/game/audio/AudioPlayerTest.h"

using testing::ElementsAre;

namespace {
// Sends PauseSound and ResumeSound through the callback queue to an advertising manager beside a
// real music player, then checks the channel and the sound events. The queue is static, so it is
// cleared before use and again at the end.
class AdSound : public test::AudioPlayerTest {};
} // namespace

TEST_F(AdSound, PauseStopsTheMusicAndResumePlaysTheLastTuneAgain) {
    engine::NativeCallbacks::Clear();
    engine::NativeCallbacks::AttachTo(*runtime);
    auto* music = runtime->CreateObject("BGM")->AddComponent<BGMManager>();
    runtime->CreateObject("AdReceiver")->AddComponent<AdManager>();
    Frames(1);
    music->PlayBGM("BGM_Result", BGMManager::BGM_FADE_SPEED_RATE_IMMEDIATELY);
    // Drops the tune's own start, leaving only the stop and the restart to compare.
    TakeSounds();
    engine::NativeCallbacks::Send("AdReceiver", "PauseSound");
    Frames(1);
    EXPECT_FALSE(music->Channels().front()->IsPlaying());
    engine::NativeCallbacks::Send("AdReceiver", "ResumeSound");
    Frames(1);
    EXPECT_TRUE(music->Channels().front()->IsPlaying());
    EXPECT_THAT(TakeSounds(), ElementsAre("stop BGM_Result", "bgm BGM_Result"));
    engine::NativeCallbacks::Clear();
}
