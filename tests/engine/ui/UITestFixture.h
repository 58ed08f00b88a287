/*
 * Lets the UI tests drive a runtime frame by frame without a window or a device. A test builds
 * objects with the helpers, then puts pointers into the backend's next input and steps the
 * runtime, which takes that input and notifies the probes. Probes append to one log and drawing
 * lands in the backend's lists, so results are read from there. The backend is installed before
 * the runtime is built and must outlast it.
 */
#pragma once
// A headless runtime with a UI root on a 640 × 960 screen (one pixel per UI unit, so UI point
// (x, y) is screen pixel (x + 320, y + 480)), a fake backend that records drawing and replays
// scripted pointers, and a receiver that logs notifications.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/UIBackend.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"

namespace uitest {

using namespace engine;

class FakeBackend final : public UIBackend {
public:
    Vector2 ScreenSize() const override { return screen; }
    Vector2 screen{640.0f, 960.0f};
    // Only "Known" has a size of its own; for other names px is left untouched. Widgets use
    // "Block", which is one of those, so they are given their dimensions explicitly.
    bool SpriteSize(const std::string& sprite, Vector2& px) const override {
        if (sprite != "Known") return false;
        px = {120.0f, 80.0f};
        return true;
    }
    // A predictable measure: half the font size per byte and one line high, so "abcd" at size 20
    // is 40 × 20. Line breaks and the unnamed arguments have no effect.
    Vector2 MeasureText(const std::string& text, const std::string&, float size, float) const override {
        return {static_cast<float>(text.size()) * size * 0.5f, size};
    }
    void DrawSprite(const SpriteDraw& d) override { sprites.push_back(d); }
    void DrawText(const TextDraw& d) override { texts.push_back(d); }
    InputState PollInput() override {
        // Input is handed over once and then reset, so a held finger or a resting mouse must be
        // set again before the next step.
        InputState s = next;
        next = {};
        return s;
    }

    InputState next;
    std::vector<SpriteDraw> sprites;
    std::vector<TextDraw> texts;
};

/// Logs "<object>:<notification>" lines into a shared list.
class Probe : public Component, public UIEventReceiver {
public:
    // Not owned. While null the probe logs nothing, which is the case when it is added without
    // AddProbe.
    std::vector<std::string>* log = nullptr;
    // Deltas in the order of the "drag" lines, kept apart because the log holds no numbers.
    std::vector<Vector2> drags;

    void Add(const std::string& what) {
        if (log) log->push_back(gameObject()->Name() + ":" + what);
    }
    void OnPress(bool p) override { Add(p ? "press" : "release"); }
    void OnClick() override { Add("click"); }
    void OnDoubleClick() override { Add("double"); }
    void OnDragStart() override { Add("dragstart"); }
    void OnDrag(Vector2 d) override {
        drags.push_back(d);
        Add("drag");
    }
    void OnDragEnd() override { Add("dragend"); }
    void OnDrop(GameObject* g) override { Add(std::string("drop:") + (g ? g->Name() : "null")); }
    void OnHover(bool over) override { Add(over ? "hover" : "unhover"); }
    void OnSelect(bool s) override { Add(s ? "select" : "deselect"); }
    void OnScroll(float) override { Add("scroll"); }
    void OnKey(int) override { Add("key"); }
    void OnSubmit() override { Add("submit"); }
};

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        UIBackend::Install(&backend);
        runtime = std::make_unique<Runtime>();
        runtime->CreateScene("UITest");
        root = runtime->CreateObject("UI Root");
        root->AddComponent<UIRoot>();
        root->AddComponent<UICamera>();
    }
    void TearDown() override {
        // The order matters: the fall-through pointer is cleared while its object still exists,
        // and the runtime goes while backend and log are alive. The log is declared after the
        // runtime, so without the explicit reset it would be destroyed first and leave probes with
        // a dangling pointer.
        UICamera::SetFallThrough(nullptr);
        runtime.reset();
        UIBackend::Install(nullptr);
        Time::SetTimeScale(1.0f);
        Time::Reset();
    }

    // Holds for the default screen size; a test that changes backend.screen cannot use it as it
    // is.
    static Vector2 Screen(Vector2 ui) { return ui + Vector2{320.0f, 480.0f}; }

    GameObject* Panel(const std::string& name, int depth, GameObject* parent = nullptr) {
        GameObject* o = runtime->CreateObject(name, &(parent ? parent : root)->transform());
        o->AddComponent<UIPanel>()->SetDepth(depth);
        return o;
    }
    /// A sprite with a hit box, centred at `at` (local units of the parent).
    GameObject* Widget(const std::string& name, GameObject* parent, Vector2 at, int w, int h, int depth, bool hit = true) {
        GameObject* o = runtime->CreateObject(name, &parent->transform());
        o->transform().SetLocalPosition(at);
        auto* s = o->AddComponent<UISprite>();
        s->SetSpriteName("Block");
        s->SetDimensions(w, h);
        s->SetDepth(depth);
        if (hit) o->AddComponent<UIBoxCollider>();
        return o;
    }
    Probe* AddProbe(GameObject* o) {
        auto* p = o->AddComponent<Probe>();
        p->log = &log;
        return p;
    }

    // The list is the full set of pointers for this step, so a finger still held down has to be
    // listed again.
    void Frame(std::vector<UIBackend::Pointer> touches = {}, float dt = 1.0f / 60.0f) {
        backend.next.touches = std::move(touches);
        runtime->Step(dt);
    }
    void Down(Vector2 ui, int finger = 1) { Frame({{finger, Screen(ui), true}}); }
    void Up(Vector2 ui, int finger = 1) { Frame({{finger, Screen(ui), false}}); }
    // Two steps of 1/60 s, so press and release arrive in separate frames.
    void Tap(Vector2 ui, int finger = 1) {
        Down(ui, finger);
        Up(ui, finger);
    }

    FakeBackend backend;
    std::unique_ptr<Runtime> runtime;
    GameObject* root = nullptr;
    std::vector<std::string> log;
};

} // namespace uitest
