// Frame cost of the renderer: building the sorted draw list, and whole software-rendered frames.
#include <benchmark/benchmark.h>

#include <string>

#include <memory>
#include <random>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

const char* SPRITES[] = {"Hair0", "Hair1", "HairLong0", "HairLong1", "Block", "Star", "Sparkle0", "Confetti0"};
const char* LAYERS[] = {"Default", "WigBack", "Wig", "WigFront"};

/// A runtime with a camera and `count` sprites spread over a 540 × 960 view.
struct SpriteField {
    explicit SpriteField(int count) : runtime({WIGDROP_CONTENT_DIR}) {
        Time::Reset();
        runtime.CreateScene("Bench");
        GameObject* cam = runtime.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(4.8f);
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> x(-2.6f, 2.6f), y(-4.6f, 4.6f), angle(0.0f, 360.0f);
        GameObject* parent = runtime.CreateObject("Wig");
        for (int i = 0; i < count; ++i) {
            // Half of them are children, as hair pieces are, so world transforms walk a chain.
            GameObject* o = runtime.CreateObject("piece", i % 2 ? &parent->transform() : nullptr);
            o->transform().SetPosition({x(rng), y(rng), 0});
            o->transform().SetEulerAngles({0, 0, angle(rng)});
            auto* r = o->AddComponent<SpriteRenderer>();
            r->SetSprite(SPRITES[i % 8]);
            r->SetSortingLayerName(LAYERS[i % 4]);
            r->SetSortingOrder(i % 7);
        }
    }
    Runtime runtime;
    Camera* camera = nullptr;
};

void BM_BuildDrawList500Sprites(benchmark::State& state) {
    SpriteField field(500);
    DrawList list;
    for (auto _ : state) {
        list.Build(CameraView::Of(*field.camera, 540, 960), Renderable::All());
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["items"] = static_cast<double>(list.Items().size());
}
BENCHMARK(BM_BuildDrawList500Sprites)->Unit(benchmark::kMicrosecond);

/// A scene drawn by the software renderer at `width × height`.
void SceneFrame(benchmark::State& state, const std::string& scene, int width, int height) {
    Log::SetQuiet(true);
    Runtime runtime({WIGDROP_CONTENT_DIR, WIGDROP_GENERATED_CONTENT_DIR});
    Time::Reset();
    std::string error;
    auto window = Window::CreateOffscreen(width, height, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    Platform platform(std::move(window));
    platform.Attach(runtime);
    platform.GetRenderer().SetDrawEveryFrame(false);
    if (!runtime.LoadSceneNow(scene)) {
        state.SkipWithError(("no scene " + scene).c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) runtime.Step(1.0f / 60.0f);  // particles under way, textures made
    platform.GetRenderer().DrawFrame();
    for (auto _ : state) platform.GetRenderer().DrawFrame();
}

void BM_SoftwareFrameSandbox540x960(benchmark::State& state) { SceneFrame(state, "Sandbox", 540, 960); }
void BM_SoftwareFrameSandbox1080x1920(benchmark::State& state) { SceneFrame(state, "Sandbox", 1080, 1920); }
// The title: mostly labels and buttons, so it shows what drawing text costs per frame.
void BM_SoftwareFrameTitle540x960(benchmark::State& state) { SceneFrame(state, "Title", 540, 960); }
BENCHMARK(BM_SoftwareFrameSandbox540x960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrameSandbox1080x1920)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrameTitle540x960)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrame500Sprites540x960(benchmark::State& state) {
    SpriteField field(500);
    std::string error;
    auto window = Window::CreateOffscreen(540, 960, error);
    Platform platform(std::move(window));
    platform.Attach(field.runtime);
    platform.GetRenderer().DrawFrame();
    for (auto _ : state) platform.GetRenderer().DrawFrame();
}
BENCHMARK(BM_SoftwareFrame500Sprites540x960)->Unit(benchmark::kMillisecond);

// Placing a label: done for every label every frame, so it must not lay the text out again.
void BM_MeasureLabel(benchmark::State& state) {
    TextStyle style;
    style.fontSize = 61;
    style.bold = true;
    for (auto _ : state) benchmark::DoNotOptimize(Graphics::MeasureText("Best 36", style));
}
BENCHMARK(BM_MeasureLabel)->Unit(benchmark::kMicrosecond);

} // namespace
