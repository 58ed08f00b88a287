/*
 * Checks how a singleton component is found and how a delayed call waits. Instance searches when
 * it has no live cached object, logs an error on a search that finds nothing, and keeps what it
 * finds until that object is destroyed. DelayMethod gives a routine that calls nothing until
 * StartRoutine has taken it and frames have passed, and its wait counts scaled game time.
 */
#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "src/core/ComponentExtentsion.h"
#include "src/core/SingletonComponent.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace {
class Manager : public SingletonComponent<Manager> {};

struct DebugCapture {
    DebugCapture() {
        DebugLog::SetSink([this](DebugLog::Kind kind, const std::string& m) {
            if (kind == DebugLog::Kind::Error) errors.push_back(m);
        });
    }
    ~DebugCapture() { DebugLog::SetSink({}); }
    std::vector<std::string> errors;
};
} // namespace

class Singleton : public test::RuntimeTest {};

TEST_F(Singleton, ReportsOnEveryEmptyReadThenFindsAndCaches) {
    DebugCapture capture;
    runtime->CreateScene("Main");
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
    ASSERT_EQ(capture.errors.size(), 2u);
    // The message is checked in two parts, since the text before the type name may carry a scope.
    EXPECT_NE(capture.errors[0].find("An instance of "), std::string::npos);
    EXPECT_NE(capture.errors[0].find("Manager is needed in the scene, but there is none."), std::string::npos);

    auto* first = runtime->CreateObject("first")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    runtime->CreateObject("second")->AddComponent<Manager>();
    // An inactive object is still returned, because the cached one is used without a new search.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Manager::Instance(), first);  // cached while it lives
    runtime->DestroyImmediate(first->gameObject());
    EXPECT_NE(Manager::Instance(), nullptr);  // searched again: the second one
    EXPECT_EQ(capture.errors.size(), 2u);
}

TEST_F(Singleton, DelayMethodWaitsGameTimeWithCapturedArguments) {
    auto* owner = runtime->CreateObject("o")->AddComponent<Manager>();
    std::vector<std::string> calls;
    int value = 1;
    owner->StartRoutine(ComponentExtentsion::DelayMethod(owner, 0.0f, std::function<void()>([&] { calls.push_back("zero"); })));
    EXPECT_TRUE(calls.empty());
    // The arguments are copied when the routine is made, so changing value to 9 below still
    // delivers 1.
    owner->StartRoutine(ComponentExtentsion::DelayMethod<int, std::string, float>(
        owner, 0.1f, [&](int a, std::string b, float c) { calls.push_back(std::to_string(a) + b + std::to_string(c)); }, value,
        std::string("x"), 2.5f));
    value = 9;
    Frames(1);
    EXPECT_THAT(calls, testing::ElementsAre("zero"));
    engine::Time::SetTimeScale(0.0f);
    // Time scale 0 stops the wait: 30 frames bring no call, and the 0.1 ends only after time runs
    // again.
    Frames(30);
    EXPECT_EQ(calls.size(), 1u);
    engine::Time::SetTimeScale(1.0f);
    Frames(6);
    EXPECT_THAT(calls, testing::ElementsAre("zero", "1x2.500000"));
}
