// The stage loops of the dryer, the shower and the flame: on from the start, silent while the
// game is paused, back on resume, and gone for good once the game has ended.
#include <gmock/gmock.h>

#include <functional>

#include "src/gimmicks/Dryer.h"
#include "src/gimmicks/Flame.h"
#include "src/gimmicks/Shower.h"
#include "tests/game/gimmicks/heat/HeatTestSupport.h"

using testing::ElementsAre;

namespace {

// Puts a gimmick and a game manager in one scene, steps whole frames and compares the sound events
// captured since the last look. The parameterised script takes each gimmick through start, pause,
// resume and end; the single tests cover the flame's delayed loop and a destroyed dryer.
// TakeSounds empties the capture, so every check sees just the frames since the one before it.
struct LoopCase {
    const char* name;
    // A function, since AddComponent needs the component type at compile time.
    std::function<void(engine::GameObject*)> add;
    std::vector<std::string> atStart;  // sounds of the first frames, before any pause
};

class StageLoop : public heattest::HeatTest, public testing::WithParamInterface<LoopCase> {};
class StageLoopSound : public heattest::HeatTest {};

} // namespace

TEST_P(StageLoop, PauseSilencesResumeRestartsAndTheEndStopsForGood) {
    GetParam().add(runtime->CreateObject("Gimmick"));
    gm->GameStart();
    Frames(20);
    EXPECT_EQ(TakeSounds(), GetParam().atStart);
    // The last start sound must be the loop: dropping the five characters of "loop " turns "loop
    // SE_Fire_Loop" into "SE_Fire_Loop".
    const std::string loop = GetParam().atStart.back().substr(5);

    gm->Pause();
    Frames(5);
    EXPECT_THAT(TakeSounds(), ElementsAre("stop " + loop));
    gm->Resume();
    Frames(5);
    EXPECT_THAT(TakeSounds(), ElementsAre("loop " + loop));

    gm->GameEnd(true);
    Frames(5);
    // Counted rather than matched whole, so other sounds at the game's end do not matter.
    EXPECT_EQ(Count(TakeSounds(), "stop " + loop), 1);
    gm->Pause();   // ignored after the end
    gm->Resume();  // raises the resume event all the same
    Frames(5);
    EXPECT_EQ(Count(TakeSounds(), "loop " + loop), 0) << "an ended game stays quiet";
}

INSTANTIATE_TEST_SUITE_P(
    HeatGimmicks, StageLoop,
    testing::Values(LoopCase{"Dryer", [](engine::GameObject* o) { o->AddComponent<Dryer>(); }, {"loop SE_Dryer_Loop"}},
                    LoopCase{"Shower", [](engine::GameObject* o) { o->AddComponent<Shower>(); }, {"loop SE_WaterLoop"}},
                    LoopCase{"Flame", [](engine::GameObject* o) { o->AddComponent<Flame>(); },
                             {"se SE_Fire", "loop SE_Fire_Loop"}}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(StageLoopSound, FlameLoopStartsAFifthOfASecondAfterTheCrackle) {
    runtime->CreateObject("Flame")->AddComponent<Flame>();
    gm->GameStart();
    Frames(2);
    EXPECT_THAT(TakeSounds(), ElementsAre("se SE_Fire"));
    // Eleven frames have passed at 60 a second, just short of 0.2 s; the three after them cross
    // it.
    Frames(9);  // 0.18 s
    EXPECT_TRUE(TakeSounds().empty());
    Frames(3);
    EXPECT_THAT(TakeSounds(), ElementsAre("loop SE_Fire_Loop"));
}

TEST_F(StageLoopSound, FlameLoopDueAfterTheEndNeverStarts) {
    runtime->CreateObject("Flame")->AddComponent<Flame>();
    gm->GameStart();
    Frames(2);
    gm->GameEnd(false);
    // Half a second, well past the moment the loop was due.
    Frames(30);
    EXPECT_EQ(Count(TakeSounds(), "loop SE_Fire_Loop"), 0) << "a loop started after the end would never stop";
}

TEST_F(StageLoopSound, FlamePausedBeforeItsLoopStartsPlaysItOnceOnResume) {
    runtime->CreateObject("Flame")->AddComponent<Flame>();
    gm->GameStart();
    Frames(2);
    gm->Pause();
    gm->Resume();
    Frames(30);
    EXPECT_EQ(Count(TakeSounds(), "loop SE_Fire_Loop"), 1);
}

TEST_F(StageLoopSound, DestroyedDryerStopsItsLoopAndLeavesTheEvents) {
    engine::GameObject* o = runtime->CreateObject("Dryer");
    o->AddComponent<Dryer>();
    gm->GameStart();
    Frames(2);
    TakeSounds();
    runtime->Destroy(o);
    Frames(2);
    EXPECT_THAT(TakeSounds(), ElementsAre("stop SE_Dryer_Loop"));
    // A handler left behind by the destroyed dryer would start the loop again on this resume.
    gm->Pause();
    gm->Resume();
    Frames(2);
    EXPECT_EQ(Count(TakeSounds(), "loop SE_Dryer_Loop"), 0);
}
