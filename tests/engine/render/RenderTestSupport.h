#pragma once
// A headless runtime with an offscreen target, fixture art and pixel probes.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Window.h"

namespace rendertest {

inline std::string FixtureRoot() { return std::string(WIGDROP_TEST_DIR) + "/engine/render/content"; }

/// The fixture art, then the game's content; in a baked-art build with their baked pictures.
inline std::vector<std::string> ArtRoots() {
#ifdef WIGDROP_BAKED_FIXTURES
    return {WIGDROP_BAKED_FIXTURES, FixtureRoot(), WIGDROP_CONTENT_DIR, WIGDROP_GENERATED_CONTENT_DIR};
#else
    return {FixtureRoot(), WIGDROP_CONTENT_DIR};
#endif
}

/// A captured frame's pixels (ARGB8888, opaque).
class Picture {
public:
    explicit Picture(SDL_Surface* s) : _s(s) {}
    ~Picture() {
        if (_s) SDL_FreeSurface(_s);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool Valid() const { return _s != nullptr; }
    int Width() const { return _s->w; }
    int Height() const { return _s->h; }
    /// {r, g, b} at (x, y), y down from the top.
    std::array<int, 3> At(int x, int y) const {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(_s->pixels) + y * _s->pitch);
        const uint32_t p = row[x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

private:
    SDL_Surface* _s = nullptr;
};

inline bool Near(std::array<int, 3> a, std::array<int, 3> b, int tolerance = 8) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    }
    return true;
}

constexpr std::array<int, 3> RED{255, 0, 0}, GREEN{0, 255, 0}, BLUE{0, 0, 255}, BLACK{0, 0, 0}, MAGENTA{255, 0, 255};

/// Runtime over the fixture art (then the game's content), with a headless platform of
/// `width × height` and an orthographic main camera showing 100 pixels per unit at 540 × 960.
/// `firstRoot`, when given, is searched before the fixture art.
class RenderWorld {
public:
    explicit RenderWorld(int width = 540, int height = 960, const std::string& firstRoot = {})
        : runtime(WithFirst(firstRoot)) {
        engine::Time::Reset();
        std::string error;
        auto window = engine::Window::CreateOffscreen(width, height, error);
        EXPECT_TRUE(window) << error;
        platform = std::make_unique<engine::Platform>(std::move(window));
        platform->Attach(runtime);
        runtime.CreateScene("RenderTest");
        cameraObject = runtime.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(4.8f);
        camera->SetBackgroundColor(engine::Color::Black());
    }
    static std::vector<std::string> WithFirst(const std::string& firstRoot) {
        std::vector<std::string> roots = ArtRoots();
        if (!firstRoot.empty()) roots.insert(roots.begin(), firstRoot);
        return roots;
    }
    ~RenderWorld() {
        platform.reset();
        engine::Time::Reset();
    }

    engine::GameObject* Object(const std::string& name, engine::Vector3 position) {
        engine::GameObject* o = runtime.CreateObject(name);
        o->transform().SetPosition(position);
        return o;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.0f / 60.0f);
    }
    /// Draws the current state as a headless screenshot and reads the PNG back.
    std::unique_ptr<Picture> Capture() {
        // One file per process: ctest runs tests side by side.
        const std::string path = ::testing::TempDir() + "/render_capture_" + std::to_string(getpid()) + ".png";
        std::string error;
        EXPECT_TRUE(engine::ScreenCapture::CaptureNow(path, &error)) << error;
        SDL_Surface* png = IMG_Load(path.c_str());
        EXPECT_TRUE(png) << IMG_GetError();
        SDL_Surface* s = png ? SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (png) SDL_FreeSurface(png);
        return std::make_unique<Picture>(s);
    }

    engine::Runtime runtime;
    std::unique_ptr<engine::Platform> platform;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

/// Collects log messages while alive.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetSink([this](engine::Log::Level level, const std::string& m) {
            if (level == engine::Log::Level::Error) errors.push_back(m);
        });
    }
    ~LogCapture() { engine::Log::SetSink({}); }
    int Count(const std::string& fragment) const {
        int n = 0;
        for (const auto& e : errors) n += e.find(fragment) != std::string::npos;
        return n;
    }
    std::vector<std::string> errors;
};

} // namespace rendertest
