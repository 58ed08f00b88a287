/*
 * Checks the two directions of the native bridge: text callbacks sent to a component by object and
 * method name, and calls made on native objects that a registry creates by class name. A sent
 * callback sits in a queue until Deliver runs, either called directly or from a frame of the
 * runtime the queue is attached to. The fixture gathers what happened in three places: a trace
 * written by the probe, the parsed event log, and the log messages above Info level. The listener,
 * sink and queue are global, so SetUp installs or empties them and TearDown lets them go before
 * the fixture's own vectors die.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/native/NativeCallbacks.h"
#include "engine/native/NativeClassRegistry.h"

using engine::NativeCallbacks;

namespace {
// Null outside a running test; the probe checks it before each write, because the vector it points
// to belongs to the fixture.
std::vector<std::string>* g_trace = nullptr;

// Records, in one shared trace, each callback and each frame hook, to show where deliveries fall.
class CallbackProbe : public engine::Component {
public:
    void Update() override {
        if (g_trace) g_trace->push_back("Update");
    }
    void Ping(const std::string& arg) {
        if (g_trace) g_trace->push_back("Ping:" + arg);
        // Counts Ping calls that are inside one another. If Deliver ran a queued Ping from within
        // this one, depth would reach 2 and maxDepth would keep that after the calls unwind.
        ++depth;
        // A callback sent while one is delivered must wait: delivering it now would re-enter.
        if (arg == "chain") NativeCallbacks::Send(gameObject()->Name(), "Ping", "chained");
        // Called on purpose in the middle of a delivery, to show that the nested call runs
        // nothing.
        NativeCallbacks::Deliver();
        maxDepth = std::max(maxDepth, depth);
        --depth;
    }
    void Bare() {
        if (g_trace) g_trace->push_back("Bare");
    }
    void NotCallable(const std::string&) {
        if (g_trace) g_trace->push_back("NotCallable");
    }
    int depth = 0;
    int maxDepth = 0;
};

// The initialiser runs before main, so both methods are known to every test. Update and
// NotCallable are left out, which lets a test send to them and expect a refusal.
const bool g_callables = [] {
    NativeCallbacks::RegisterCallable<CallbackProbe>("Ping", &CallbackProbe::Ping);
    NativeCallbacks::RegisterCallable<CallbackProbe>("Bare", &CallbackProbe::Bare);
    return true;
}();

std::vector<nlohmann::json>* g_events = nullptr;
void CollectEvent(const std::string& line) {
    if (g_events) g_events->push_back(nlohmann::json::parse(line));
}

class NativeBridge : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace = &trace;
        g_events = &events;
        engine::EventLog::SetListener(&CollectEvent);
        // The sink captures this, so it must be replaced before the fixture is destroyed. Info
        // lines are skipped to let tests count warnings and errors exactly.
        engine::Log::SetSink([this](engine::Log::Level level, const std::string& m) {
            if (level != engine::Log::Level::Info) messages.push_back(m);
        });
        NativeCallbacks::Clear();
        runtime.CreateScene("Test");
        // Without this link a Step would not deliver anything, and only direct calls to Deliver
        // would.
        NativeCallbacks::AttachTo(runtime);
        probe = runtime.CreateObject("Receiver")->AddComponent<CallbackProbe>();
    }
    void TearDown() override {
        NativeCallbacks::Clear();
        engine::EventLog::SetListener(nullptr);
        engine::Log::SetSink({});
        g_trace = nullptr;
        g_events = nullptr;
    }
    std::vector<nlohmann::json> EventsOf(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events) {
            if (e["event"] == kind) out.push_back(e);
        }
        return out;
    }

    std::vector<std::string> trace;
    std::vector<nlohmann::json> events;
    std::vector<std::string> messages;
    engine::Runtime runtime;
    CallbackProbe* probe = nullptr;
};

class Echo final : public engine::NativeObject {
public:
    std::vector<std::string> seen;

protected:
    // The arguments are not stored here; the test reads them back from the event log.
    void Invoke(const std::string& method, const engine::NativeArgs& args) override { seen.push_back(method); }
};
} // namespace

TEST_F(NativeBridge, CallbacksWaitForTheInputStepOfAFrame) {
    runtime.Step(1.0f / 60);  // starts the probe
    // The first step may already have recorded an Update, which would spoil the exact comparison
    // below.
    trace.clear();
    NativeCallbacks::Send("Receiver", "Ping", "a");
    // Bare takes no parameter, so the text is dropped and the call still goes through.
    NativeCallbacks::Send("Receiver", "Bare", "ignored text");
    EXPECT_TRUE(trace.empty()) << "a callback must never run inside the call that sends it";
    EXPECT_EQ(NativeCallbacks::PendingCount(), 2u);
    runtime.Step(1.0f / 60);
    // Callbacks arrive in the order they were sent, and both come before the Update of the same
    // frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"Ping:a", "Bare", "Update"}));
    EXPECT_EQ(NativeCallbacks::PendingCount(), 0u);
}

TEST_F(NativeBridge, CallbackSentDuringDeliveryWaitsForTheNextDelivery) {
    NativeCallbacks::Send("Receiver", "Ping", "chain");
    // Ping:chain queues "chained" and then calls Deliver itself, yet the trace holds one entry
    // until the second outer Deliver.
    NativeCallbacks::Deliver();
    EXPECT_EQ(trace, (std::vector<std::string>{"Ping:chain"}));
    EXPECT_EQ(probe->maxDepth, 1);
    NativeCallbacks::Deliver();
    EXPECT_EQ(trace, (std::vector<std::string>{"Ping:chain", "Ping:chained"}));
    EXPECT_EQ(probe->maxDepth, 1);
}

TEST_F(NativeBridge, UnregisteredMethodsAndUnknownObjectsAreLoggedAndDropped) {
    NativeCallbacks::Send("Receiver", "NotCallable", "x");
    // Update is a public method of the probe, but being a method is not enough: it was never
    // registered.
    NativeCallbacks::Send("Receiver", "Update", "");
    NativeCallbacks::Send("Nobody", "Ping", "x");
    NativeCallbacks::Deliver();
    EXPECT_TRUE(trace.empty());
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[0].find("NotCallable"), std::string::npos);
    EXPECT_NE(messages[2].find("Nobody"), std::string::npos);
    const auto callbacks = EventsOf("native_callback");
    // A dropped callback is still reported as an event, with delivered set to false.
    ASSERT_EQ(callbacks.size(), 3u);
    EXPECT_EQ(callbacks[0]["object"], "Receiver");
    EXPECT_EQ(callbacks[0]["method"], "NotCallable");
    EXPECT_EQ(callbacks[0]["arg"], "x");
    for (const auto& c : callbacks) EXPECT_EQ(c["delivered"], false);
}

TEST_F(NativeBridge, InactiveObjectReceivesNothing) {
    probe->gameObject()->SetActive(false);
    NativeCallbacks::Send("Receiver", "Ping", "x");
    NativeCallbacks::Deliver();
    EXPECT_TRUE(trace.empty());
    // The object exists and the method is registered, so the single message is about the inactive
    // state.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(NativeBridge, ClassesAreMadeByNameAndCallsAreLogged) {
    const std::string name = "test.bridge.Echo";
    auto previous = engine::NativeClassRegistry::Register(name, [] { return std::make_unique<Echo>(); });
    // Register hands back the factory it replaced, which is empty for a name not used before.
    EXPECT_FALSE(previous);
    auto made = engine::NativeClassRegistry::Create(name);
    ASSERT_TRUE(made);
    // Echo never sets its own name, so the name has to come from the registry.
    EXPECT_EQ(made->ClassName(), name);
    made->CallWith("reportScore", 1, 12);
    made->CallWith("launchTwitterWithImage", "abc", std::string("/p.png"));
    EXPECT_EQ(static_cast<Echo&>(*made).seen, (std::vector<std::string>{"reportScore", "launchTwitterWithImage"}));
    const auto calls = EventsOf("native_call");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["method"], "reportScore");
    // Numbers stay numbers in the log, while the literal and the std::string below both become
    // JSON strings.
    EXPECT_EQ(calls[0]["args"], nlohmann::json::array({1, 12}));
    EXPECT_EQ(calls[1]["args"], nlohmann::json::array({"abc", "/p.png"}));

    EXPECT_EQ(engine::NativeClassRegistry::Create("test.bridge.Missing"), nullptr);
    EXPECT_EQ(messages.size(), 1u);
    // Registering an empty factory removes the name, so the test class does not stay behind in the
    // shared registry.
    engine::NativeClassRegistry::Register(name, {});
    EXPECT_FALSE(engine::NativeClassRegistry::Has(name));
}
