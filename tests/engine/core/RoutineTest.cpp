/*
 * Runs coroutines on a headless runtime and checks when they resume, when they stop and how their
 * exceptions surface, then checks the order and lifetime rules of events and subscriptions. The
 * small routines write their results into the test's own variables through pointers. Frames steps
 * the runtime by 1/60 s, so a wait in seconds turns into a known number of frames.
 */
#include <gmock/gmock.h>

#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "tests/engine/core/RuntimeFixture.h"

using engine::Routine;
using engine::Time;
using test::Probe;

namespace {
// The coroutine copies the pointer, not the vector, so the log must outlive the routine.
Routine Ticker(std::vector<std::string>* log, float seconds, int repeats) {
    for (int i = 0; i < repeats; ++i) {
        co_await engine::WaitForSeconds{seconds};
        log->push_back("tick@" + std::to_string(Time::FrameCount()));
    }
}
Routine RealTicker(int* count) {
    co_await engine::WaitForSecondsRealtime{0.1f};
    ++*count;
}
Routine FrameCounter(std::vector<int64_t>* frames) {
    frames->push_back(Time::FrameCount());
    co_await engine::WaitForFrames{2};
    frames->push_back(Time::FrameCount());
}
Routine Thrower() {
    co_await engine::WaitForFrames{1};
    throw std::runtime_error("routine failed");
}
Routine SelfStopper(engine::Component* owner, int* after) {
    co_await engine::WaitForFrames{1};
    owner->gameObject()->SetActive(false);
    // The owner is inactive by now, so this wait must not come back and *after stays 0.
    co_await engine::WaitForFrames{1};
    ++*after;
}
} // namespace

class Routines : public test::RuntimeTest {};

TEST_F(Routines, GameSecondsHoldAtTimeScaleZeroRealSecondsDoNot) {
    auto* p = runtime->CreateObject("o")->AddComponent<Probe>();
    std::vector<std::string> log;
    int real = 0;
    p->StartRoutine(Ticker(&log, 0.0f, 1));
    EXPECT_TRUE(log.empty());  // never in the frame it starts, even with no wait
    Frames(1);
    EXPECT_EQ(log.size(), 1u);

    Time::SetTimeScale(0.0f);
    p->StartRoutine(Ticker(&log, 0.1f, 1));
    p->StartRoutine(RealTicker(&real));
    // Sixty steps of 1/60 s make one second, well past both 0.1 s waits; the scaled one gets none
    // of it.
    Frames(60);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1.0f);
    // Five frames give 0.083 s and seven give 0.117 s. Six would land on 0.1 s, where float
    // rounding could tip the result.
    Frames(5);
    EXPECT_EQ(log.size(), 1u);
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Routines, FramesAndOrderWithinTheFrame) {
    auto* p = runtime->CreateObject("o")->AddComponent<Probe>();
    std::vector<int64_t> frames;
    Frames(3);
    // The first push happens in frame 3, and a wait of two frames ends in 3 + 2 = 5.
    p->StartRoutine(FrameCounter(&frames));
    Frames(2);
    EXPECT_THAT(frames, testing::ElementsAre(3, 5));
}

TEST_F(Routines, StopWithTheirOwner) {
    auto* p = runtime->CreateObject("o")->AddComponent<Probe>();
    std::vector<std::string> log;
    // A tick takes about three frames, so 100 repeats need some 300. The test steps far fewer, so
    // silence later means stopped, not finished.
    p->StartRoutine(Ticker(&log, 0.05f, 100));
    Frames(10);
    const size_t before = log.size();
    EXPECT_GT(before, 0u);
    p->gameObject()->SetActive(false);
    p->gameObject()->SetActive(true);  // reactivation does not bring it back
    Frames(30);
    EXPECT_EQ(log.size(), before);

    p->StartRoutine(Ticker(&log, 0.05f, 100));
    runtime->Destroy(p);
    Frames(30);
    EXPECT_EQ(log.size(), before);
    EXPECT_EQ(runtime->RoutineCount(), 0u);

    int after = 0;
    auto* q = runtime->CreateObject("q")->AddComponent<Probe>();
    q->StartRoutine(SelfStopper(q, &after));
    Frames(5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(runtime->RoutineCount(), 0u);
}

TEST_F(Routines, ExceptionsAreReported) {
    auto* p = runtime->CreateObject("Owner")->AddComponent<Probe>();
    p->StartRoutine(Thrower());
    Frames(3);
    // Exactly one error over three frames: the routine ends where it throws and is not resumed.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("routine failed"), std::string::npos);
    EXPECT_NE(errors[0].find("Owner"), std::string::npos);
    EXPECT_EQ(runtime->RoutineCount(), 0u);
}

static std::string Tagged(char tag, int value) {
    std::string s(1, tag);
    s += std::to_string(value);
    return s;
}

TEST(Events, KeepOrderAndAllowChangesWhileRaised) {
    engine::Event<int> e;
    std::vector<std::string> calls;
    engine::Subscription second;
    e.AddPermanent([&](int v) { calls.push_back(Tagged('a', v)); });
    // Round 1 calls a and b; b adds c and removes itself, and c waits for the next round. Round 2
    // calls a and c. The lambda takes second by reference because Add has not yet returned when it
    // is made.
    second = e.Add([&](int v) {
        calls.push_back(Tagged('b', v));
        e.AddPermanent([&](int w) { calls.push_back(Tagged('c', w)); });
        second.Reset();
    });
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_THAT(calls, testing::ElementsAre("a1", "b1", "a2", "c2"));
}

TEST(Events, ASubscriptionEndsWithItsOwnerAndOnlyEverTouchesItsOwnEvent) {
    engine::Event<> first, second;
    int a = 0, b = 0;
    engine::Subscription keepB = second.Add([&] { ++b; });
    {
        // Both events hand out the same first id: ending one must leave the other alone.
        engine::Subscription s = first.Add([&] { ++a; });
        // The move leaves s empty, so when both leave scope the listener is removed once, through
        // moved.
        engine::Subscription moved = std::move(s);
        EXPECT_FALSE(s.Active());
        EXPECT_TRUE(moved.Active());
        first.Invoke();
        second.Invoke();
    }
    first.Invoke();
    second.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(first.Count(), 0u);
    EXPECT_EQ(second.Count(), 1u);

    // Assigning a new subscription ends the old one.
    keepB = second.Add([&] { b += 10; });
    // With the old listener gone b goes from 2 to 12; were it still there, the result would be 13.
    second.Invoke();
    EXPECT_EQ(b, 12);
}

TEST(Events, ASubscriptionOutlivingItsEventGoesQuiet) {
    engine::Subscription s;
    {
        engine::Event<int> e;
        s = e.Add([](int) {});
        EXPECT_TRUE(s.Active());
    }
    EXPECT_FALSE(s.Active());
    s.Reset();  // nothing left to remove from, and no crash
}
