/*
 * Runs tweens and sequences frame by frame and checks positions, callback order and when they end.
 * Time moves by the step passed to Frame, a quarter of a second throughout, so each expected value
 * follows from the number of frames run so far. The tests cover a mixed timeline, a stopped time
 * scale, a destroyed target, and eased loops.
 */
#include "UITestFixture.h"

#include "engine/tween/DOTween.h"

using namespace uitest;

namespace {
float X(GameObject* o) { return o->transform().Position().x; }
} // namespace

TEST_F(UIFixture, SequencePlaysAppendJoinIntervalAndCallbackInOrder) {
    GameObject* a = runtime->CreateObject("A");
    GameObject* b = runtime->CreateObject("B");
    std::vector<std::string> calls;
    auto seq = DOTween::Sequence();
    seq->Append(DOTween::DOMove(a, {100, 0, 0}, 1.0f)->SetEase(Ease::Linear).shared_from_this())
        .Join(DOTween::DOScale(b, 3.0f, 0.5f)->SetEase(Ease::Linear).shared_from_this())
        .Append(DOTween::DOMoveX(a, 0.0f, 1.0f)->SetEase(Ease::Linear).shared_from_this())
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back("end"); })
        .InsertCallback(0.5f, [&] { calls.push_back("half"); })
        .OnComplete([&] { calls.push_back("complete"); });
    // The joined scale runs beside the first move and is shorter, so it adds nothing: 1 + 1 + 0.5
    // = 2.5. Callbacks take no time.
    EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);

    Frame({}, 0.25f);
    EXPECT_NEAR(X(a), 25.0f, 1e-3f);
    // Half of the 0.5 s scale from 1 to 3 has passed, which gives 2.
    EXPECT_NEAR(b->transform().LocalScale().x, 2.0f, 1e-3f);
    Frame({}, 0.25f);
    // The callback was inserted last but fires by its time, 0.5 s, ahead of the appended one.
    EXPECT_EQ(calls, (std::vector<std::string>{"half"}));
    EXPECT_NEAR(b->transform().LocalScale().x, 3.0f, 1e-3f);
    Frame({}, 0.25f);
    Frame({}, 0.25f);
    Frame({}, 0.25f);
    // The second move starts where the first ended (its start is read when it is reached).
    EXPECT_NEAR(X(a), 75.0f, 1e-3f);
    // At 1.25 s the second move is a quarter done. Three more frames reach 2.0 s, where it ends
    // and the interval begins.
    for (int i = 0; i < 3; ++i) Frame({}, 0.25f);
    EXPECT_NEAR(X(a), 0.0f, 1e-3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"half"}));  // the interval still runs
    for (int i = 0; i < 2; ++i) Frame({}, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"half", "end", "complete"}));
    EXPECT_FALSE(seq->IsActive());  // finished and killed
    EXPECT_EQ(DOTween::TotalActive(), 0);
}

TEST_F(UIFixture, UnscaledSequencesRunAtTimeScaleZero) {
    int game = 0, real = 0;
    DOTween::Sequence()->AppendInterval(0.5f).AppendCallback([&] { ++game; });
    DOTween::Sequence()->AppendInterval(0.5f).AppendCallback([&] { ++real; }).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    // One real second passes while scaled time stands still, so only the sequence with
    // SetUpdate(true) gets through its interval.
    for (int i = 0; i < 4; ++i) Frame({}, 0.25f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1.0f);
    for (int i = 0; i < 2; ++i) Frame({}, 0.25f);
    EXPECT_EQ(game, 1);
}

TEST_F(UIFixture, SequenceDiesSafelyWithItsTarget) {
    GameObject* a = runtime->CreateObject("A");
    int after = 0;
    auto seq = DOTween::Sequence();
    seq->Append(DOTween::DOLocalMove(a, {10, 0, 0}, 1.0f)).AppendCallback([&] { ++after; });
    auto alone = DOTween::DORotate(a, {0, 0, 90}, 1.0f);
    Frame({}, 0.25f);
    runtime->Destroy(a);
    // Two more seconds go well past the 1 s mark where the callback was due, so a count of 0 shows
    // that it was dropped and not merely late.
    for (int i = 0; i < 8; ++i) Frame({}, 0.25f);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_FALSE(alone->IsActive());
    EXPECT_EQ(after, 0);
}

TEST_F(UIFixture, EasedLoopsAndYoyo) {
    GameObject* a = runtime->CreateObject("A");
    auto t = DOTween::DOMoveX(a, 100.0f, 1.0f);
    t->SetEase(Ease::InQuad).SetLoops(-1, Tween::LoopType::Yoyo);
    for (int i = 0; i < 2; ++i) Frame({}, 0.25f);
    EXPECT_NEAR(X(a), 25.0f, 1e-3f);  // 0.5² of the way
    // Six frames make 1.5 s: one pass out and half a pass back, where the eased value is again
    // 0.25. A linear ease would give 50.
    for (int i = 0; i < 4; ++i) Frame({}, 0.25f);
    EXPECT_NEAR(X(a), 25.0f, 1e-3f);  // on the way back, half a second before the start
    EXPECT_TRUE(t->IsPlaying());
    t->Kill();
    Frame({}, 0.25f);
    // Kill leaves the object where it was, neither finishing the move nor rewinding it.
    EXPECT_NEAR(X(a), 25.0f, 1e-3f);
    // The ease overshoots its end, hence a value above 1 at half time.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f), 1.0876975f, 1e-4f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutQuad, 0.25f), 0.125f);
}
