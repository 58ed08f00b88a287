#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"

namespace {
// A screen of the size of the stage select: `n` buttons (sprite, label, hit box) in 4 panels,
// one of them clipping, with the headless backend (so drawing costs only the toolkit's side).
void BuildScreen(engine::Runtime& rt, int n) {
    using namespace engine;
    rt.CreateScene("Bench");
    GameObject* root = rt.CreateObject("UI Root");
    root->AddComponent<UIRoot>();
    root->AddComponent<UICamera>();
    GameObject* panels[4];
    for (int p = 0; p < 4; ++p) {
        panels[p] = rt.CreateObject("Panel", &root->transform());
        auto* panel = panels[p]->AddComponent<UIPanel>();
        panel->SetDepth(p);
        if (p == 3) {
            panel->SetClipping(UIClipping::Clip);
            panel->SetRect(0, 0, 560, 420);
        }
    }
    for (int i = 0; i < n; ++i) {
        GameObject* b = rt.CreateObject("Button", &panels[i % 4]->transform());
        b->transform().SetLocalPosition({static_cast<float>((i % 4) * 140 - 210), static_cast<float>(300 - (i / 4) * 140), 0});
        auto* s = b->AddComponent<UISprite>();
        s->SetSpriteName("level_bg");
        s->SetDimensions(120, 120);
        b->AddComponent<UIBoxCollider>();
        GameObject* l = rt.CreateObject("Label", &b->transform());
        l->AddComponent<UILabel>()->SetText(std::to_string(i + 1));
    }
}
} // namespace

// Drawing every widget of a 36-button screen (collect, sort, clip, issue).
static void BM_UIDrawAll(benchmark::State& state) {
    engine::Runtime rt;
    BuildScreen(rt, static_cast<int>(state.range(0)));
    rt.Step(1.0f / 60.0f);
    for (auto _ : state) engine::UISystem::DrawAll();
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_UIDrawAll)->Arg(36)->Arg(200);

// Finding the widget under a touch (done on every press, move and release).
static void BM_UIRaycast(benchmark::State& state) {
    engine::Runtime rt;
    BuildScreen(rt, static_cast<int>(state.range(0)));
    rt.Step(1.0f / 60.0f);
    for (auto _ : state) benchmark::DoNotOptimize(engine::UICamera::Raycast({270.0f, 480.0f}));
}
BENCHMARK(BM_UIRaycast)->Arg(36)->Arg(200);
