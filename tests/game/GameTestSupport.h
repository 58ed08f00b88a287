#pragma once
// A headless runtime over the game's content and the game test fixtures, with the event
// stream captured, for component tests on small scenes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace gametest {

inline std::vector<nlohmann::json>& CapturedEvents() {
    static std::vector<nlohmann::json> events;
    return events;
}

/// Calls a function after every frame (LateUpdate), after the components made before it.
class FrameHook : public engine::Component {
public:
    std::function<void(int64_t frame)> onLateUpdate;
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate(engine::Time::FrameCount());
    }
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        CapturedEvents().clear();
        engine::EventLog::SetListener([](const std::string& line) { CapturedEvents().push_back(nlohmann::json::parse(line)); });
        // The generated music and effects too, so that sounds really play and show as events.
        runtime = std::make_unique<engine::Runtime>(std::vector<std::string>{
            WIGDROP_TEST_DIR "/game/fixtures", WIGDROP_TEST_DIR "/../content", WIGDROP_GENERATED_CONTENT_DIR});
    }
    void TearDown() override {
        runtime.reset();
        engine::EventLog::SetListener(nullptr);
        engine::Time::SetTimeScale(1.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step(1.0f / 60.0f);
    }
    /// Events of one kind, in order.
    static std::vector<nlohmann::json> Events(const std::string& kind) {
        std::vector<nlohmann::json> out;
        for (const auto& e : CapturedEvents()) {
            if (e.value("event", "") == kind) out.push_back(e);
        }
        return out;
    }
    template <class T>
    T* Find() const {
        return runtime->FindObjectOfType<T>();
    }
    FrameHook* AddHook(std::function<void(int64_t)> fn) {
        auto* hook = runtime->CreateObject("hook")->AddComponent<FrameHook>();
        hook->onLateUpdate = std::move(fn);
        return hook;
    }

    std::unique_ptr<engine::Runtime> runtime;
};

} // namespace gametest
