/*
 * Plays sound effects through the pooled player and checks which channels are busy, which sounds
 * were started or stopped, and what was logged. Each test makes its player through the fixture,
 * and those that depend on delays or clip ends move time on with Frames. The pool is read back
 * through Channels, where order matters: a stop takes the first channel that is sounding the name,
 * and a loop that finds no free channel takes the first one. TakeSounds and debugMessages give a
 * second view of the same calls.
 */
#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "src/audio/SEManager.h"
#include "tests/game/audio/AudioPlayerTest.h"

using testing::ElementsAre;

namespace {

class SEManagerTest : public test::AudioPlayerTest {
protected:
    SEManager* MakePlayer() {
        auto* player = runtime->CreateObject("SE")->AddComponent<SEManager>();
        // One frame passes before the player is used, so its start has run by the time a test
        // calls it.
        Frames(1);
        return player;
    }
    static std::vector<std::string> Playing(const SEManager* player) {
        std::vector<std::string> out;
        // Clip() is read only on a playing channel; an idle one may have no clip to name.
        for (const auto& channel : player->Channels()) out.push_back(channel->IsPlaying() ? channel->Clip()->Name() : "-");
        out.resize(3);  // the first channels tell the story
        return out;
    }
    static int BusyChannels(const SEManager* player) {
        int busy = 0;
        for (const auto& channel : player->Channels()) busy += channel->IsPlaying();
        return busy;
    }
};

} // namespace

TEST_F(SEManagerTest, ThirtyOneShotsFillThePoolAndTheThirtyFirstIsDropped) {
    SEManager* player = MakePlayer();
    // 31 calls meet 30 channels within one frame: the last finds none free and leaves no sound
    // record either.
    for (int i = 0; i < 31; ++i) player->PlaySE("SE_Long");
    EXPECT_EQ(BusyChannels(player), 30);
    EXPECT_EQ(TakeSounds().size(), 30u);
    Frames(60 * 5 + 2);
    EXPECT_EQ(BusyChannels(player), 0) << "one-shots end with their clip";
}

TEST_F(SEManagerTest, StopSEStopsOnlyTheFirstChannelThatPlaysTheName) {
    SEManager* player = MakePlayer();
    player->PlayLoop("SE_Fire_Loop");
    player->PlayLoop("SE_Fire_Loop");
    player->StopSE("SE_Fire_Loop");
    EXPECT_THAT(Playing(player), ElementsAre("-", "SE_Fire_Loop", "-"));
    EXPECT_THAT(debugMessages, testing::Contains("stop : SE_Fire_Loop"));
    EXPECT_THAT(TakeSounds(), ElementsAre("loop SE_Fire_Loop", "loop SE_Fire_Loop", "stop SE_Fire_Loop"));
}

// A one-shot of the name finished on an earlier channel still holds the clip; the stop must
// reach the loop that is sounding, or that loop would never stop.
TEST_F(SEManagerTest, StopSEPassesOverAChannelThatOnlyHoldsTheClip) {
    SEManager* player = MakePlayer();
    player->PlaySE("SE_Fire_Loop");
    player->PlayLoop("SE_Fire_Loop");
    Frames(70);
    EXPECT_THAT(Playing(player), ElementsAre("-", "SE_Fire_Loop", "-"));
    player->StopSE("SE_Fire_Loop");
    EXPECT_EQ(BusyChannels(player), 0);
}

TEST_F(SEManagerTest, ALoopTakesOverTheFirstChannelWhenAllAreBusyAndKeepsItsLastPitchAndVolume) {
    SEManager* player = MakePlayer();
    // The numbers after the name are delay, pitch and volume. PlayLoop below is given none of
    // them, so 1.5 and 0.3 on the first channel are left from its one-shot.
    for (int i = 0; i < 30; ++i) player->PlaySE("SE_Long", 0.0f, 1.5f, 0.3f);
    player->PlayLoop("SE_Fire_Loop");
    const auto& first = *player->Channels().front();
    EXPECT_EQ(first.Clip()->Name(), "SE_Fire_Loop");
    EXPECT_TRUE(first.Loop());
    EXPECT_FLOAT_EQ(first.Pitch(), 1.5f);
    EXPECT_FLOAT_EQ(first.Volume(), 0.3f);
    Frames(60 * 4);
    EXPECT_TRUE(first.IsPlaying()) << "a loop runs until stopped";
}

TEST_F(SEManagerTest, ADelayedEffectWaitsGameTime) {
    SEManager* player = MakePlayer();
    player->PlaySE("SE_Button", 0.5f, 2.0f, 0.25f);
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(BusyChannels(player), 0);
    engine::Time::SetTimeScale(1.0f);
    // The 60 frozen frames did not count towards the 0.5 delay: 29 more are still too few, and the
    // next three carry it past the end.
    Frames(29);
    EXPECT_EQ(BusyChannels(player), 0);
    Frames(3);
    ASSERT_EQ(BusyChannels(player), 1);
    EXPECT_FLOAT_EQ(player->Channels().front()->Pitch(), 2.0f);
    EXPECT_FLOAT_EQ(player->Channels().front()->Volume(), 0.25f);
}

TEST_F(SEManagerTest, MuteRefusesNewEffectsButLetsPlayingOnesRunAndStop) {
    SEManager* player = MakePlayer();
    player->PlayLoop("SE_Fire_Loop");
    SaveIsMute(true);
    player->PlaySE("SE_Button");
    player->PlayLoop("SE_Fire_Loop");
    // One loop, not two: the muted PlayLoop took no channel, while the loop from before the mute
    // goes on.
    EXPECT_THAT(Playing(player), ElementsAre("SE_Fire_Loop", "-", "-"));
    player->StopSE("SE_Fire_Loop");
    EXPECT_EQ(BusyChannels(player), 0);
    SaveIsMute(false);
    player->PlaySE("SE_Button");
    EXPECT_EQ(BusyChannels(player), 1);
}

TEST_F(SEManagerTest, EmptyAndUnknownNamesAreReportedAndPlayNothing) {
    SEManager* player = MakePlayer();
    player->PlaySE("");
    player->PlaySE("SE_Nope");
    player->PlayLoop("SE_Nope");
    EXPECT_EQ(BusyChannels(player), 0);
    EXPECT_THAT(debugMessages, ElementsAre("SE名空です。", "SE_Nopeという名前のSEがありません", "SE_Nopeという名前のSEがありません"));
    EXPECT_TRUE(TakeSounds().empty());
}
