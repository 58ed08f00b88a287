/*
 * Connects the UI trees to the runtime's frame steps and keeps the shared lists of enabled roots
 * and cameras. Ensure builds the host object, and Awake registers the system with the runtime,
 * which then drives input, drawing and the end of the frame. Widgets and hit boxes are not stored:
 * each query walks down from the live roots, so a change in the hierarchy shows at the next call.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/UIBackend.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {
namespace {
// The lists hold plain pointers that Live dereferences, so a root or camera must take itself off
// before it is destroyed.
struct UISystemState final : Service {
    Ref<UISystem> instance;
    bool drawnByRenderer = false;
    bool creating = false;
    std::vector<UIRoot*> roots;
    std::vector<UICamera*> cameras;
};
UISystemState& TheState() { return Services::Get<UISystemState>(); }

// Safe to repeat: a second enable adds no duplicate and a second disable does nothing. Insertion
// goes by instance id, so enabling 5 in a list of 3 and 9 gives 3, 5, 9, and switching an item off
// and on does not move it.
template <class T>
void Track(std::vector<T*>& list, T* item, bool enabled) {
    auto it = std::find(list.begin(), list.end(), item);
    if (!enabled) {
        if (it != list.end()) list.erase(it);
        return;
    }
    if (it != list.end()) return;
    const uint64_t id = item->gameObject()->InstanceId();
    list.insert(std::upper_bound(list.begin(), list.end(), id,
                                 [](uint64_t v, const T* other) { return v < other->gameObject()->InstanceId(); }),
                item);
}

// What a scan of the runtime's objects would find: live, on active objects.
template <class T>
std::vector<T*> Live(const std::vector<T*>& list) {
    // The result is a copy, so a root that switches on or off during a caller's loop changes only
    // the tracked list.
    std::vector<T*> out;
    out.reserve(list.size());
    for (T* item : list) {
        if (!item->IsMarkedForDestroy() && item->IsActiveAndEnabled() && !item->gameObject()->IsMarkedForDestroy()) {
            out.push_back(item);
        }
    }
    return out;
}
} // namespace

UISystem::~UISystem() {
    if (_runtime) _runtime->RemoveSubsystem(this);
}

void UISystem::Awake() {
    // Remembered so that the destructor leaves the same runtime it joined; it stays null if Awake
    // never ran.
    _runtime = &Runtime::Current();
    _runtime->AddSubsystem(this);
    UICamera::ResetState();
}

void UISystem::Ensure() {
    // The instance is set only after AddComponent returns, so the creating flag stops a nested
    // call from building a second host meanwhile.
    if (TheState().creating || !Runtime::Exists()) return;
    if (UISystem* s = TheState().instance.Get(); s && !s->IsMarkedForDestroy()) return;
    TheState().creating = true;
    Runtime& rt = Runtime::Current();
    GameObject* host = rt.CreateObject("[UI]");
    rt.DontDestroyOnLoad(host);
    TheState().instance = host->AddComponent<UISystem>();
    TheState().creating = false;
}

UISystem* UISystem::Instance() { return TheState().instance.Get(); }

void UISystem::ProcessInput() {
    if (!IsActiveAndEnabled()) return;
    UICamera::ProcessFrame(UIBackend::Current().PollInput());
}

void UISystem::EndOfFrame() {
    if (IsActiveAndEnabled()) UIFocus::EndFrame();
}

void UISystem::Render() {
    // Nothing to draw into without a backend (tests, tools).
    if (!IsActiveAndEnabled() || TheState().drawnByRenderer || !UIBackend::IsInstalled()) return;
    DrawAll();
}

void UISystem::SetDrawnByRenderer(bool byRenderer) { TheState().drawnByRenderer = byRenderer; }

std::vector<UIWidget*> UISystem::WidgetsInDrawOrder() {
    std::vector<UIWidget*> widgets;
    if (!Runtime::Exists()) return widgets;
    for (UIRoot* root : Roots()) {
        for (UIWidget* w : root->gameObject()->GetComponentsInChildren<UIWidget>()) {
            if (w->IsVisible()) widgets.push_back(w);
        }
    }
    struct Keyed {
        int panelDepth;
        int depth;
        UIWidget* widget;
    };
    // Depths are read once up front, with 0 for a widget without a panel. Panel depth wins: widget
    // depth 50 in panel 0 is drawn before, and so under, widget depth 2 in panel 1.
    std::vector<Keyed> keyed;
    keyed.reserve(widgets.size());
    for (UIWidget* w : widgets) {
        const UIPanel* p = w->Panel();
        keyed.push_back({p ? p->Depth() : 0, w->Depth(), w});
    }
    // The sort must be stable, as equal depths rely on the gathering order: roots by creation,
    // then hierarchy.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        return a.depth < b.depth;
    });
    for (size_t i = 0; i < keyed.size(); ++i) widgets[i] = keyed[i].widget;
    return widgets;
}

std::vector<UIBoxCollider*> UISystem::Colliders() {
    std::vector<UIBoxCollider*> out;
    if (!Runtime::Exists()) return out;
    for (UIRoot* root : Roots()) {
        for (UIBoxCollider* c : root->gameObject()->GetComponentsInChildren<UIBoxCollider>()) {
            if (c->Enabled() && !c->IsMarkedForDestroy()) out.push_back(c);
        }
    }
    return out;
}

void UISystem::Track(UIRoot* root, bool enabled) { engine::Track(TheState().roots, root, enabled); }
void UISystem::Track(UICamera* camera, bool enabled) { engine::Track(TheState().cameras, camera, enabled); }
std::vector<UIRoot*> UISystem::Roots() { return Live(TheState().roots); }
std::vector<UICamera*> UISystem::Cameras() { return Live(TheState().cameras); }

void UISystem::DrawAll() {
    UIBackend& backend = UIBackend::Current();
    for (UIWidget* w : WidgetsInDrawOrder()) {
        UIBackend::Rect clip;
        const UIPanel* p = w->Panel();
        const bool clipped = p && p->ScreenClipRect(clip);
        // An empty window hides its widgets entirely. Passing null instead would mean no clipping
        // and show them in full.
        if (clipped && (clip.width <= 0.0f || clip.height <= 0.0f)) continue;
        CallHook(w, "Draw", [&] { w->Draw(backend, clipped ? &clip : nullptr); });
    }
    // Drawn after every widget so that it lies on top.
    UIFocus::Draw(backend);
}

void UISystem::DrawHidden() {
    if (!Runtime::Exists()) return;
    UIBackend& backend = UIBackend::Current();
    for (UIRoot* root : Roots()) {
        for (UIWidget* w : root->gameObject()->GetComponentsInChildren<UIWidget>(true)) {
            // Takes what WidgetsInDrawOrder leaves out, without a clip, so parts outside a panel's
            // window are drawn too. Trees under an inactive root are not reached, because Roots
            // skips it.
            if (!w->IsVisible() && !w->IsMarkedForDestroy()) CallHook(w, "Draw", [&] { w->Draw(backend, nullptr); });
        }
    }
}

} // namespace engine
