#pragma once
// Stage select tests: a headless runtime over the game's content with its own preference folder
// (the best cleared stage is written before the scene loads), a chosen screen size, and real
// touches through the input layer and the UI router.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/GraphicsUIBackend.h"
#include "engine/ui/UIWidget.h"
#include "tests/game/GameTestSupport.h"

namespace selecttest {

class StageSelectTest : public gametest::GameTest {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("wigdrop-select-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        engine::Prefs::SetFolder(_dir);
        engine::UIBackend::Install(&backend);
        engine::Input::Reset();
        SetScreen(540, 960);
        GameTest::SetUp();
    }
    void TearDown() override {
        GameTest::TearDown();
        engine::UIBackend::Install(nullptr);
        engine::Input::Reset();
        engine::Prefs::Close();
        engine::Prefs::SetFolder({});
        std::filesystem::remove_all(_dir);
        SetScreen(540, 960);
        engine::Screen::OverrideDevice("", "");
    }
    static void SetScreen(int width, int height) { engine::Screen::SetSize(width, height); }
    /// The record as the game stores it: a string entry.
    static void SetBest(const std::string& text) { engine::Prefs::SetString("HIGH_SCORE_KEY", text); }
    static void SetBest(int best) { SetBest(std::to_string(best)); }

    void Load(const std::string& scene, int frames = 2) {
        ASSERT_TRUE(runtime->LoadSceneNow(scene));
        Frames(frames);
    }
    void Step() {
        runtime->Step(1.0f / 60.0f);
        engine::Input::BeginFrame();
    }
    /// A tap (down, two frames, up) at the centre of a widget.
    void Tap(const engine::UIWidget& widget) {
        float rotation = 0.0f;
        const engine::UIBackend::Rect r = widget.ScreenRect(rotation);
        const engine::Vector2 window{r.x + r.width * 0.5f, static_cast<float>(engine::Screen::Height()) - (r.y + r.height * 0.5f)};
        engine::Input::PointerDown(0, window);
        Step();
        Step();
        engine::Input::PointerUp(0, window);
        Step();
    }
    /// A pointer event at screen pixels with y up.
    static engine::Vector2 Window(float x, float yUp) { return {x, static_cast<float>(engine::Screen::Height()) - yUp}; }

    engine::GraphicsUIBackend backend;
    std::filesystem::path _dir;
};

} // namespace selecttest
