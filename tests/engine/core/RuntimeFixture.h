#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/Probe.h"

namespace test {

/// A fresh headless runtime over the test fixture content, with errors captured.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        HookLog().clear();
        errors.clear();
        engine::Log::SetSink([this](engine::Log::Level level, const std::string& m) {
            if (level == engine::Log::Level::Error) errors.push_back(m);
        });
        runtime = std::make_unique<engine::Runtime>(std::vector<std::string>{WIGDROP_TEST_DIR "/fixtures/content"});
    }
    void TearDown() override {
        runtime.reset();
        engine::Log::SetSink({});
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) runtime->Step(dt);
    }
    /// The hooks recorded since the last call, then forgets them.
    std::vector<std::string> TakeLog() {
        auto out = HookLog();
        HookLog().clear();
        return out;
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::vector<std::string> errors;
};

} // namespace test
