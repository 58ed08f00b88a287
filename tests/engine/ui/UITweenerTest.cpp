/*
 * Checks the values, timing and finish notifications of the tweens by stepping the runtime in
 * quarter seconds, a step that floats hold exactly. A table covers easing methods, repeat styles,
 * custom curves and delays through TweenPosition; the other tests cover finishing, reversing, the
 * time scale and starting from the current value. Tweens advance inside Frame(), so a value is
 * read after the steps that lead to it, except where a call is expected to act at once.
 */
#include "UITestFixture.h"

#include <cmath>

#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"

using namespace uitest;

namespace {
// One row of the table: a tween of x from 0 to 100 over one second, read at a single moment. The
// time in `at` includes the delay and should be a multiple of 0.25, the frame length used to reach
// it.
struct CurveCase {
    const char* name;
    UITweener::Method method;
    UITweener::Style style;
    // Time, value, in and out tangent of each key. With an empty list the method alone shapes the
    // motion.
    std::vector<Keyframe> keys;
    float delay;
    float at;  // seconds after the tween started
    float expected;
};

const float PI = 3.14159265f;

// Expected values are 100 times the eased progress. Ease in at half time gives 1 - sin(45°), about
// 29.3, and ease out about 70.7; ease in-out at a quarter gives 0.25 - 1 / (2π), about 9.1. The
// custom keys form a tent that rises to 1 at half time and falls back, so both 0.25 and 0.75 give
// 50. Ping-pong at 1.25 s is a quarter into the way back, hence 75.
const CurveCase CASES[] = {
    {"linear quarter", UITweener::Method::Linear, UITweener::Style::Once, {}, 0.0f, 0.25f, 25.0f},
    {"linear end holds", UITweener::Method::Linear, UITweener::Style::Once, {}, 0.0f, 1.5f, 100.0f},
    {"ease in half", UITweener::Method::EaseIn, UITweener::Style::Once, {}, 0.0f, 0.5f, 100.0f * (1.0f - std::sin(PI / 4))},
    {"ease out half", UITweener::Method::EaseOut, UITweener::Style::Once, {}, 0.0f, 0.5f, 100.0f * std::sin(PI / 4)},
    {"ease in-out quarter", UITweener::Method::EaseInOut, UITweener::Style::Once, {}, 0.0f, 0.25f, 100.0f * (0.25f - 1.0f / (2 * PI))},
    {"ease in-out half", UITweener::Method::EaseInOut, UITweener::Style::Once, {}, 0.0f, 0.5f, 50.0f},
    {"custom keys up", UITweener::Method::Linear, UITweener::Style::Once, {{0, 0, 2, 2}, {0.5f, 1, 2, -2}, {1, 0, -2, -2}}, 0.0f, 0.25f, 50.0f},
    {"custom keys down", UITweener::Method::Linear, UITweener::Style::Once, {{0, 0, 2, 2}, {0.5f, 1, 2, -2}, {1, 0, -2, -2}}, 0.0f, 0.75f, 50.0f},
    {"loop wraps", UITweener::Method::Linear, UITweener::Style::Loop, {}, 0.0f, 1.25f, 25.0f},
    {"ping-pong comes back", UITweener::Method::Linear, UITweener::Style::PingPong, {}, 0.0f, 1.25f, 75.0f},
    {"ping-pong second turn", UITweener::Method::Linear, UITweener::Style::PingPong, {}, 0.0f, 2.25f, 25.0f},
    {"delay holds the start", UITweener::Method::Linear, UITweener::Style::Once, {}, 0.5f, 0.5f, 0.0f},
    {"delay then runs", UITweener::Method::Linear, UITweener::Style::Once, {}, 0.5f, 0.75f, 25.0f},
};
} // namespace

TEST_F(UIFixture, TweenValuesAtChosenTimes) {
    for (const CurveCase& c : CASES) {
        SCOPED_TRACE(c.name);
        GameObject* o = runtime->CreateObject(c.name, &root->transform());
        auto* t = o->AddComponent<TweenPosition>();
        t->from = {0, 0, 0};
        t->to = {100, 0, 0};
        t->SetMethod(c.method);
        t->SetStyle(c.style);
        t->SetCurve(AnimationCurve(c.keys));
        t->SetDelay(c.delay);
        t->SetDuration(1.0f);
        // Rounding keeps a division that lands just under a whole number from losing a frame: 1.25
        // / 0.25 gives 5 steps.
        const int steps = static_cast<int>(std::lround(c.at / 0.25f));
        for (int i = 0; i < steps; ++i) Frame({}, 0.25f);
        EXPECT_NEAR(o->transform().LocalPosition().x, c.expected, 1e-3f);
        // Removes the object at once, so no tween of an earlier row runs on during the next.
        runtime->DestroyImmediate(o);
    }
}

TEST_F(UIFixture, OnceFinishesOnceAndPingPongTurns) {
    GameObject* o = runtime->CreateObject("Tweened", &root->transform());
    auto* once = o->AddComponent<TweenScale>();
    once->from = {0, 0, 0};
    once->to = {1, 1, 1};
    once->SetDuration(0.5f);
    int finished = 0;
    UITweener* current = nullptr;
    once->AddOnFinished(EventDelegate([&] {
        ++finished;
        current = UITweener::Current();
    }));
    // 1.5 s for a tween of 0.5 s: the extra frames would show a second finish if there were one.
    for (int i = 0; i < 6; ++i) Frame({}, 0.25f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(current, once);
    // SetOnFinished replaces the handlers; the old one is not called again.
    int replaced = 0;
    once->SetOnFinished(EventDelegate([&] { ++replaced; }));
    once->ResetToBeginning();
    once->PlayForward();
    // 0.75 s, again past the end, so the new handler has had its chance to run and the old one to
    // stay silent.
    for (int i = 0; i < 3; ++i) Frame({}, 0.25f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(replaced, 1);
    // Puts the counting handler back for the reverse run; finished stands at 1 here.
    once->SetOnFinished(EventDelegate([&] {
        ++finished;
        current = UITweener::Current();
    }));
    // Reaching the end switches the tween off by itself.
    EXPECT_FALSE(once->Enabled());
    EXPECT_EQ(o->transform().LocalScale(), (Vector3{1, 1, 1}));

    // Playing it in reverse runs it back to the start and finishes again.
    once->PlayReverse();
    for (int i = 0; i < 4; ++i) Frame({}, 0.25f);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(o->transform().LocalScale(), (Vector3{0, 0, 0}));

    // No duration is set, so the default applies; the turns below show it to be one second. The
    // sprite it fades is added after it but before the first frame.
    auto* pp = o->AddComponent<TweenAlpha>();
    o->AddComponent<UISprite>();
    pp->from = 0.0f;
    pp->to = 1.0f;
    pp->SetStyle(UITweener::Style::PingPong);
    std::vector<int> directions;
    for (int i = 0; i < 10; ++i) {
        Frame({}, 0.25f);
        directions.push_back(pp->Direction());
    }
    // Up for a second, down for a second, up again (the turn comes once an end is passed);
    // it never finishes.
    EXPECT_EQ(directions, (std::vector<int>{1, 1, 1, 1, -1, -1, -1, -1, 1, 1}));
    EXPECT_TRUE(pp->Enabled());
    // Ten frames make 2.5 s, half way up the third leg.
    EXPECT_NEAR(o->GetComponent<UISprite>()->Alpha(), 0.5f, 1e-4f);
}

// Both tweens move 100 units in one second, so a quarter second is 25. With the scale at zero the
// game-clock one stays at 25 while the other goes on to 75.
TEST_F(UIFixture, TimeScaleZeroHoldsGameClockTweensOnly) {
    GameObject* a = runtime->CreateObject("Game", &root->transform());
    GameObject* b = runtime->CreateObject("Unscaled", &root->transform());
    auto* game = TweenPosition::Begin(a, 1.0f, {100, 0, 0});
    game->SetIgnoreTimeScale(false);
    auto* real = TweenPosition::Begin(b, 1.0f, {100, 0, 0});
    EXPECT_TRUE(real->IgnoreTimeScale());  // the default
    Frame({}, 0.25f);
    Time::SetTimeScale(0.0f);
    Frame({}, 0.25f);
    Frame({}, 0.25f);
    EXPECT_NEAR(a->transform().LocalPosition().x, 25.0f, 1e-3f);
    EXPECT_NEAR(b->transform().LocalPosition().x, 75.0f, 1e-3f);
    Time::SetTimeScale(1.0f);
    Frame({}, 0.25f);
    // It goes on from 25 and does not catch up the half second it was held.
    EXPECT_NEAR(a->transform().LocalPosition().x, 50.0f, 1e-3f);
}

TEST_F(UIFixture, BeginStartsFromTheCurrentValueAndResetGoesBack) {
    GameObject* o = runtime->CreateObject("W", &root->transform());
    auto* sprite = o->AddComponent<UISprite>();
    sprite->SetColor({1, 0, 0, 1});
    // Begin is given only the target; the start is the red the sprite has now. Half way, red and
    // blue are both 0.5.
    auto* tc = TweenColor::Begin(o, 1.0f, {0, 0, 1, 1});
    Frame({}, 0.25f);
    Frame({}, 0.25f);
    EXPECT_NEAR(sprite->GetColor().r, 0.5f, 1e-4f);
    EXPECT_NEAR(sprite->GetColor().b, 0.5f, 1e-4f);
    tc->ResetToBeginning();
    // No frame runs after the reset, so it has to write the start colour itself.
    EXPECT_EQ(sprite->GetColor(), (Color{1, 0, 0, 1}));

    o->transform().SetLocalEulerAngles({0, 0, 10});
    auto* rot = TweenRotation::Begin(o, 0.0f, {0, 0, 90});  // no duration: there at once
    EXPECT_FALSE(rot->Enabled());
    EXPECT_NEAR(o->transform().LocalEulerAngles().z, 90.0f, 1e-3f);
}
