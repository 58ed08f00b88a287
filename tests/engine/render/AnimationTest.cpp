/*
 * Drives SpriteAnimator and ParticleEmitter in a small rendered world and checks their state, and
 * in places the pixels drawn. Time advances in two ways: RenderWorld::Step runs game frames of
 * 1/60 s that obey the time scale, while Simulate moves one emitter by an exact number of seconds.
 * The expected counts and positions follow from rates, lifetimes and elapsed time, so changing one
 * setting means working them out again.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

TEST(SpriteAnimator, ShowsFramesOnTheGameClockAndStopsWhenNotLooping) {
    RenderWorld w;
    auto* o = w.Object("anim", {});
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* anim = o->AddComponent<SpriteAnimator>();
    anim->SetFrames({"Red", "Green", "Blue"});
    anim->SetFrameRate(10.0f);  // 6 frames of 1/60 s each
    w.Step();                   // Start: frame 0
    EXPECT_EQ(anim->CurrentSprite(), "Red");
    EXPECT_EQ(sprite->Sprite(), "Red");
    w.Step(6);
    EXPECT_EQ(anim->CurrentSprite(), "Green");
    EXPECT_EQ(sprite->Sprite(), "Green");
    Time::SetTimeScale(0.0f);
    w.Step(30);
    EXPECT_EQ(anim->CurrentSprite(), "Green") << "stands still at time scale 0";
    Time::SetTimeScale(1.0f);
    // 12 steps are 0.2 s, two frames at 10 per second: Green to Blue, then round to Red.
    w.Step(12);
    EXPECT_EQ(anim->CurrentSprite(), "Red") << "loops";

    anim->SetLoop(false);
    anim->Play();
    // One second outlasts the 0.3 s that three frames take, so the animation has stopped on its
    // last one.
    w.Step(60);
    EXPECT_EQ(anim->CurrentSprite(), "Blue");
    EXPECT_FALSE(anim->IsPlaying());
    auto pic = w.Capture();
    EXPECT_TRUE(Near(pic->At(270, 480), BLUE)) << "the renderer shows the animator's frame";
}

TEST(ParticleEmitter, EmitsAtItsRateAndBurstAndRunsOut) {
    RenderWorld w;
    auto* e = w.Object("fx", {0, 0, 0})->AddComponent<ParticleEmitter>();
    e->SetLooping(false);
    e->SetEmissionRate(30.0f);
    e->SetBurst(5);
    e->SetLifetime(0.5f);
    e->SetSpeed(0.0f);
    e->Play();  // default duration 5 s; use Simulate for exact time steps
    EXPECT_EQ(e->ParticleCount(), 5);
    e->Simulate(0.1f);
    // The 5 of the burst plus 0.1 s at 30 per second, which is 3.
    EXPECT_EQ(e->ParticleCount(), 8);
    e->Simulate(0.45f);  // the burst is gone (0.55 s old); 0.5 s of emission live
    // 0.5 s at 30 per second is 15; the margin of one covers a particle right at the end of its
    // life.
    EXPECT_NEAR(e->ParticleCount(), 15, 1);
    e->Stop();
    EXPECT_TRUE(e->IsPlaying()) << "live particles still show";
    // Longer than the 0.5 s lifetime, so even the youngest particle is gone.
    e->Simulate(0.6f);
    EXPECT_EQ(e->ParticleCount(), 0);
    EXPECT_FALSE(e->IsPlaying());
}

TEST(ParticleEmitter, NonLoopingCycleEndsAndLoopingOneBurstsAgain) {
    RenderWorld w;
    auto* once = w.Object("once", {})->AddComponent<ParticleEmitter>();
    auto* loop = w.Object("loop", {})->AddComponent<ParticleEmitter>();
    for (ParticleEmitter* e : {once, loop}) {
        e->SetEmissionRate(0.0f);
        e->SetBurst(4);
        // Outlives the 5 s cycle, so no particle dies during the test and the count shows how many
        // bursts there were: 4 for one, 8 for two.
        e->SetLifetime(10.0f);
    }
    once->SetLooping(false);
    w.Step();  // Start plays both: one burst each
    EXPECT_EQ(once->ParticleCount(), 4);
    EXPECT_EQ(loop->ParticleCount(), 4);
    Time::SetTimeScale(0.0f);
    w.Step(60);
    EXPECT_EQ(loop->ParticleCount(), 4) << "nothing moves at time scale 0";
    Time::SetTimeScale(1.0f);
    w.Step(60 * 5 + 2);  // past the 5 s cycle
    EXPECT_EQ(once->ParticleCount(), 4);
    EXPECT_FALSE(once->IsEmitting());
    EXPECT_EQ(loop->ParticleCount(), 8);
}

TEST(ParticleEmitter, ParticlesFallWithGravityAndAreDrawnInWorldSpace) {
    RenderWorld w;
    auto* o = w.Object("fx", {0, 0, 0});
    auto* e = o->AddComponent<ParticleEmitter>();
    e->SetSprite("Red");
    e->SetSize(0.5f);
    e->SetSpeed(0.0f);
    e->SetGravity({0.0f, -2.0f});
    e->SetEmissionRate(0.0f);
    e->SetBurst(1);
    w.Step();
    // Must follow the step that emits the burst; the particle then stays at x 0 while its object
    // is at 2.
    o->transform().SetPosition({2.0f, 0.0f, 0.0f});  // emitted particles stay behind
    e->Simulate(1.0f);
    ASSERT_EQ(e->ParticleCount(), 1);
    EXPECT_NEAR(e->Particles()[0].position.x, 0.0f, 1e-5f);
    const float t = 1.0f + 1.0f / 60.0f;  // the first frame simulated too
    // With t about 1.0167 this is -1.0336. The tight tolerance needs motion that is exact for
    // constant gravity even over a single step of a whole second.
    EXPECT_NEAR(e->Particles()[0].position.y, -0.5f * 2.0f * t * t, 1e-4f);
    auto pic = w.Capture();
    // 1.03 units at 100 pixels each is 103 pixels below the centre, as y grows downwards in the
    // picture.
    EXPECT_TRUE(Near(pic->At(270, 480 + 103), RED, 20));
}

} // namespace
