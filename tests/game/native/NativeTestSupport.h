/*
 * Replaces the process-wide hooks around the native layer for one test and records what passes
 * through them. A facade's call reaches the registered native class, whose RecordingHost appends
 * it to Calls(); event lines travel through CollectEvent to the running fixture's list. The call
 * record and object counter are shared by the process and reset in NativeWorld::SetUp, while
 * events and logs belong to the fixture. A derived fixture must run the base SetUp before it adds
 * managers, since the class and the preference folder have to be in place by then.
 */
#pragma once
// A world for the service facades: a runtime with one scene, the callback delivery point, a
// recording native object registered under the common plugin's class name, and captures of
// the debug log, the engine log and the event stream.
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/native/NativeCallbacks.h"
#include "engine/native/NativeClassRegistry.h"
#include "engine/prefs/Prefs.h"
#include "src/core/DebugLog.h"
#include "src/data/GameDataManager.h"
#include "src/data/SettingDataManager.h"
#include "src/native/CommonNativePlugin.h"
#include "src/native/NativePlugin.h"

namespace nativetest {

struct RecordedCall {
    std::string method;
    engine::NativeArgs args;
    // Compares the arguments as well as the method name.
    bool operator==(const RecordedCall&) const = default;
};

// GoogleTest finds this by the argument's namespace, so it must stay in nativetest for failures to
// show readable calls.
inline void PrintTo(const RecordedCall& c, std::ostream* os) {
    *os << c.method << engine::NativeArgsToJson(c.args).dump();
}

// A static inside an inline function is one object for the whole program, even when several test
// files include this header.
inline std::vector<RecordedCall>& Calls() {
    static std::vector<RecordedCall> calls;
    return calls;
}
inline int& ObjectsMade() {
    static int made = 0;
    return made;
}

class RecordingHost final : public engine::NativeObject {
public:
    RecordingHost() { ++ObjectsMade(); }

protected:
    void Invoke(const std::string& method, const engine::NativeArgs& args) override { Calls().push_back({method, args}); }
};

// Returns a reference to the pointer so that the fixture can set it; while it is null, events are
// dropped.
inline std::vector<nlohmann::json>*& EventSink() {
    static std::vector<nlohmann::json>* sink = nullptr;
    return sink;
}
inline void CollectEvent(const std::string& line) {
    if (EventSink()) EventSink()->push_back(nlohmann::json::parse(line));
}

inline std::string CommonClassName() { return NativePlugin::FullClassName(CommonNativePlugin::ANDROID_CLASS_NAME); }

class NativeWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        ObjectsMade() = 0;
        // Register hands back the factory it replaced, which TearDown puts back.
        _previousFactory = engine::NativeClassRegistry::Register(CommonClassName(), [] { return MakeHost(); });
        EventSink() = &events;
        engine::EventLog::SetListener(&CollectEvent);
        engine::Log::SetSink([this](engine::Log::Level level, const std::string& m) {
            if (level != engine::Log::Level::Info) logged.push_back(m);
        });
        DebugLog::SetSink([this](DebugLog::Kind, const std::string& m) { debugLog.push_back(m); });
        prefsFolder = std::filesystem::temp_directory_path() /
                      ("wigdrop-native-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended early may have left data under the same name.
        std::filesystem::remove_all(prefsFolder);
        engine::Prefs::SetFolder(prefsFolder);
        engine::NativeCallbacks::Clear();
        runtime.CreateScene("Test");
        engine::NativeCallbacks::AttachTo(runtime);
        engine::GameObject* records = runtime.CreateObject("Records");
        settings = records->AddComponent<SettingDataManager>();
        records->AddComponent<GameDataManager>();
    }
    // The runtime is the first member, so it is destroyed last, after the lists that the sinks
    // write to. The hooks must therefore be released here and not left to the destructors.
    void TearDown() override {
        engine::NativeCallbacks::Clear();
        engine::NativeClassRegistry::Register(CommonClassName(), _previousFactory);
        engine::EventLog::SetListener(nullptr);
        EventSink() = nullptr;
        engine::Log::SetSink({});
        DebugLog::SetSink({});
        // The store is closed before its folder is deleted.
        engine::Prefs::Close();
        engine::Prefs::SetFolder({});
        std::filesystem::remove_all(prefsFolder);
    }
    /// What the test registers as the native class; the recording host unless overridden.
    static std::unique_ptr<engine::NativeObject> MakeHost() { return std::make_unique<RecordingHost>(); }

    template <class T>
    T* Add(const std::string& objectName) {
        return runtime.CreateObject(objectName)->AddComponent<T>();
    }
    void Frames(int n) {
        // Fixed steps of 1/60 s make times exact to count: 60 frames are one second.
        for (int i = 0; i < n; ++i) runtime.Step(1.0f / 60);
    }
    std::vector<nlohmann::json> EventsOf(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events) {
            if (e["event"] == kind) out.push_back(e);
        }
        return out;
    }

    engine::Runtime runtime;
    std::vector<nlohmann::json> events;
    std::vector<std::string> logged;
    std::vector<std::string> debugLog;
    std::filesystem::path prefsFolder;
    SettingDataManager* settings = nullptr;

private:
    engine::NativeClassRegistry::Factory _previousFactory;
};

// Builds an expected record; without arguments it matches a call that passed none.
inline RecordedCall Call(std::string method, engine::NativeArgs args = {}) { return {std::move(method), std::move(args)}; }

} // namespace nativetest
