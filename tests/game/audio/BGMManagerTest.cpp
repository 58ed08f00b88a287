/*
 * Checks how the music player switches, fades, mutes and survives, through its first channel and
 * the sound events it logs. A request either takes effect within the call or waits for a running
 * fade, which advances only as frames pass in game time. Tests therefore look at the player both
 * straight after a call and after a counted number of frames. The order of the logged events shows
 * whether a tune was stopped, replaced or left alone.
 */
#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "src/audio/BGMManager.h"
#include "tests/game/audio/AudioPlayerTest.h"

using testing::ElementsAre;

namespace {

class BGMManagerTest : public test::AudioPlayerTest {
protected:
    BGMManager* MakePlayer() {
        auto* player = runtime->CreateObject("BGM")->AddComponent<BGMManager>();
        Frames(1);  // Start
        return player;
    }
    // An empty string stands for silence, so one comparison covers both whether a tune plays and
    // which.
    static std::string Playing(const BGMManager* player) {
        const auto& channel = *player->Channels().front();
        return channel.IsPlaying() ? channel.Clip()->Name() : "";
    }
    static float Volume(const BGMManager* player) { return player->Channels().front()->Volume(); }
};

} // namespace

TEST_F(BGMManagerTest, RateTenSwitchesAtOnceAtFullVolume) {
    BGMManager* player = MakePlayer();
    player->PlayBGM("BGM_InGame", BGMManager::BGM_FADE_SPEED_RATE_IMMEDIATELY);
    Frames(10);
    player->PlayBGM("BGM_Title", BGMManager::BGM_FADE_SPEED_RATE_IMMEDIATELY);
    // No frame has passed since the request, so the switch happened inside the call.
    EXPECT_EQ(Playing(player), "BGM_Title");
    EXPECT_FLOAT_EQ(Volume(player), 0.5f);
    EXPECT_FALSE(player->IsFadeOut());
    EXPECT_THAT(TakeSounds(), ElementsAre("bgm BGM_InGame", "bgm BGM_Title"));
}

// A change while a tune plays fades it out at the given rate per game second, then starts the
// queued tune at 0.5: at 0.9 per second that is 0.5 / 0.9 s, so the 34th frame of 1/60 s at
// time scale 1, twice as many frames at time scale 0.5, and never while the clock stands.
TEST_F(BGMManagerTest, QueuedChangeStartsWhenTheFadeEndsInGameTime) {
    struct Case {
        float timeScale;
        int framesToSwitch;
    };
    // The fade lasts 0.5 / 0.9 = 0.556 s. That is 33.3 frames at scale 1, so it ends in the 34th,
    // and 66.7 at scale 0.5, so in the 67th.
    for (const Case c : {Case{1.0f, 34}, Case{0.5f, 67}}) {
        SCOPED_TRACE(c.timeScale);
        BGMManager* player = MakePlayer();
        player->PlayBGM("BGM_InGame", BGMManager::BGM_FADE_SPEED_RATE_IMMEDIATELY);
        player->PlayBGM("BGM_Result", 0.9f);
        EXPECT_TRUE(player->IsFadeOut());
        EXPECT_EQ(player->NextAudioName(), "BGM_Result");

        engine::Time::SetTimeScale(0.0f);
        Frames(100);
        EXPECT_FLOAT_EQ(Volume(player), 0.5f) << "the fade stands still with the clock";
        engine::Time::SetTimeScale(c.timeScale);
        Frames(c.framesToSwitch - 1);
        EXPECT_EQ(Playing(player), "BGM_InGame");
        // One frame before the switch 0.005 is left: 0.5 - 33 * 0.015 at scale 1, or 0.5 - 66 *
        // 0.0075 at scale 0.5.
        EXPECT_LT(Volume(player), 0.02f);
        Frames(1);
        EXPECT_EQ(Playing(player), "BGM_Result");
        EXPECT_FLOAT_EQ(Volume(player), 0.5f);
        EXPECT_TRUE(player->NextAudioName().empty());
        EXPECT_FALSE(player->IsFadeOut());
        EXPECT_THAT(TakeSounds(), ElementsAre("bgm BGM_InGame", "stop BGM_InGame", "bgm BGM_Result"));
        // The player must be gone before the next case makes its own, because a second one removes
        // itself while the first lives.
        runtime->DestroyImmediate(player->gameObject());
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(BGMManagerTest, TheTuneAlreadyPlayingIsNotRestartedEvenWhileItFades) {
    BGMManager* player = MakePlayer();
    player->PlayBGM("BGM_Title", 10.0f);
    Frames(30);
    player->PlayBGM("BGM_Title", 10.0f);
    // Thirty frames are 0.5 s; a restart by the second request would put the position back near 0.
    EXPECT_NEAR(player->Channels().front()->Position(), 0.5, 0.02) << "not restarted";

    player->FadeOutBGM(BGMManager::BGM_FADE_SPEED_RATE_HIGH);
    Frames(5);
    // Asking for the tune that is fading neither cancels the fade nor queues the tune, so silence
    // follows.
    player->PlayBGM("BGM_Title", 0.9f);
    EXPECT_TRUE(player->IsFadeOut());
    Frames(60);
    EXPECT_EQ(Playing(player), "") << "the fade ran to its end and nothing was queued";
    // The volume is back at 0.5 once the fade is over, ready for the next tune.
    EXPECT_FLOAT_EQ(Volume(player), 0.5f);
    EXPECT_THAT(TakeSounds(), ElementsAre("bgm BGM_Title", "stop BGM_Title"));
}

TEST_F(BGMManagerTest, MutedRequestsAreRememberedAndPlayWhenSoundReturns) {
    // Set directly, without the event, so the new player can learn it only by reading the setting.
    muted = true;
    BGMManager* player = MakePlayer();
    EXPECT_TRUE(player->IsMute());
    player->PlayBGM("BGM_Title", 10.0f);
    EXPECT_EQ(Playing(player), "");
    EXPECT_EQ(player->LastBGMName(), "BGM_Title");

    SaveIsMute(false);
    EXPECT_EQ(Playing(player), "BGM_Title");
    SaveIsMute(true);
    EXPECT_EQ(Playing(player), "");
    // A request made while muted replaces the remembered tune, so BGM_Result and not BGM_Title
    // plays when the sound returns.
    player->PlayBGM("BGM_Result", 0.9f);
    SaveIsMute(false);
    EXPECT_EQ(Playing(player), "BGM_Result");
    EXPECT_THAT(TakeSounds(), ElementsAre("bgm BGM_Title", "stop BGM_Title", "bgm BGM_Result"));
}

TEST_F(BGMManagerTest, AnUnknownTuneIsReportedAndChangesNothing) {
    BGMManager* player = MakePlayer();
    player->PlayBGM("BGM_Title", 10.0f);
    player->PlayBGM("BGM_Nope", 10.0f);
    player->PlayBGM("", 10.0f);
    EXPECT_EQ(Playing(player), "BGM_Title");
    EXPECT_EQ(player->LastBGMName(), "BGM_Title");
    // Only the message for the unknown name is required; the empty name is checked just for
    // leaving the tune alone.
    EXPECT_THAT(debugMessages, testing::Contains("BGM_Nopeという名前のBGMがありません"));
}

TEST_F(BGMManagerTest, TheFirstPlayerWinsAndOutlivesSceneChanges) {
    BGMManager* first = MakePlayer();
    EXPECT_EQ(first->gameObject()->GetScene(), runtime->PersistentScene());
    EXPECT_EQ(first->Channels().size(), 1u);
    EXPECT_TRUE(first->Channels().front()->Loop());
    auto* second = runtime->CreateObject("Another")->AddComponent<BGMManager>();
    // The reference turns false when its object is destroyed, where the raw pointer would dangle.
    engine::Ref<BGMManager> secondRef(second);
    Frames(1);
    EXPECT_FALSE(secondRef) << "the later player removed itself";
    EXPECT_EQ(BGMManager::Instance(), first);

    first->PlayBGM("BGM_Title", 10.0f);
    SaveIsMute(true);  // the removed player's subscription must not fire
    EXPECT_EQ(Playing(first), "");
}
