/*
 * Routes pointer, mouse and keyboard input to UI objects. ProcessFrame compares the frame's
 * fingers with the touches kept in one shared RouterState and calls Press, Move or Release; then
 * come hover, tooltip and scroll, then keys and text, and last UIFocus. Pointer targets come from
 * Raycast, which picks the hit box with the highest depth, or from the fall-through object when
 * nothing is hit. Notify delivers the events to the receivers on the target. All cameras share
 * this state, and the first one tracked supplies the settings.
 */
#include "engine/ui/UICamera.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

namespace engine {

WIGDROP_COMPONENT(UICamera);

void UICamera::DeclareFields(FieldList<UICamera>& f) {
    f.Add("useMouse", &UICamera::_useMouse)
        .Add("useTouch", &UICamera::_useTouch)
        .Add("mouseDragThreshold", &UICamera::_mouseDragThreshold)
        .Add("touchDragThreshold", &UICamera::_touchDragThreshold)
        .Add("mouseClickThreshold", &UICamera::_mouseClickThreshold)
        .Add("touchClickThreshold", &UICamera::_touchClickThreshold)
        .Add("tooltipDelay", &UICamera::_tooltipDelay)
        .Add("focusSprite", &UICamera::_focusSprite)
        .Add("focusColor", &UICamera::_focusColor);
}

void UICamera::Awake() { UISystem::Ensure(); }
void UICamera::OnEnable() { UISystem::Track(this, true); }
void UICamera::OnDisable() { UISystem::Track(this, false); }
void UICamera::OnDestroy() { UISystem::Track(this, false); }

namespace {
// The reference points to the camera itself, not into the local vector, so it outlives this call.
// Without a runtime or a camera, the static defaults apply.
const UICamera& CameraSettings() {
        static const UICamera defaults;
        if (Runtime::Exists()) {
            const std::vector<UICamera*> cameras = UISystem::Cameras();
            if (!cameras.empty()) return *cameras.front();
        }
        return defaults;
}

// One finger from press to release. `pressed` gets the press, release and click, `dragged` the
// drag events, and `lastOver` is the object that last got OnDragOver. The references are weak, so
// an object destroyed in mid-touch reads as null.
struct TouchState {
    int id = 0;
    bool isMouse = false;
    Vector2 position;
    // Net offset since the press, not the length of the path: 30 pixels right and 30 back add up
    // to zero.
    Vector2 totalDelta;
    Ref<GameObject> pressed;
    Ref<GameObject> dragged;
    Ref<GameObject> lastOver;
    bool dragStarted = false;
    bool clickable = true;
};

// The last click of one finger that can still become a double click; a negative time means there
// is none.
struct ClickMemo {
    Ref<GameObject> object;
    double time = -1.0;
};

struct RouterState final : Service {
    std::map<int, TouchState> touches;
    std::map<int, ClickMemo> clicks;
    std::map<int, Vector2> held;  // fingers down this frame
    Ref<GameObject> fallThrough;
    Ref<GameObject> hovered;
    Ref<GameObject> selected;
    Ref<GameObject> tooltipObject;
    bool tooltipShown = false;
    bool mouseKnown = false;
    Vector2 mousePosition;
    double mouseRestSince = 0.0;
    double hoverRayTime = 0.0;
    bool mouseHeldBefore = false;
    // -1 except while Press, Move or Release is sending its events.
    int currentTouch = -1;
    Vector2 lastPosition;
};

RouterState& State() { return Services::Get<RouterState>(); }

GameObject* TargetAt(Vector2 position) {
    GameObject* hit = UICamera::Raycast(position);
    return hit ? hit : State().fallThrough.Get();
}

void HideTooltip() {
    RouterState& s = State();
    if (s.tooltipShown) {
        s.tooltipShown = false;
        UICamera::Notify(s.tooltipObject.Get(), "OnTooltip", [](UIEventReceiver& r) { r.OnTooltip(false); });
    }
    s.tooltipObject = nullptr;
}

void Press(TouchState& t) {
    RouterState& s = State();
    s.currentTouch = t.id;
    s.lastPosition = t.position;
    HideTooltip();
    GameObject* target = TargetAt(t.position);
    t.pressed = target;
    t.dragged = target;
    t.lastOver = target;
    t.totalDelta = {};
    t.dragStarted = false;
    t.clickable = true;
    UICamera::Notify(target, "OnPress", [](UIEventReceiver& r) { r.OnPress(true); });
    // The selection is replaced before either event goes out, so handlers that ask
    // SelectedObject() see the new one. A press that finds no target clears the selection.
    if (s.selected.Get() != target) {
        GameObject* old = s.selected.Get();
        s.selected = target;
        UICamera::Notify(old, "OnSelect", [](UIEventReceiver& r) { r.OnSelect(false); });
        UICamera::Notify(target, "OnSelect", [](UIEventReceiver& r) { r.OnSelect(true); });
    }
    s.currentTouch = -1;
}

void Move(TouchState& t, Vector2 delta, const UICamera& settings) {
    RouterState& s = State();
    s.currentTouch = t.id;
    s.lastPosition = t.position;
    t.totalDelta += delta;
    GameObject* under = TargetAt(t.position);
    GameObject* dragged = t.dragged.Get();
    const float dragThreshold = settings.DragThreshold(t.isMouse);
    const float clickThreshold = settings.ClickThreshold(t.isMouse);
    // Never set back during the touch: with a click threshold of 10, moving 12 pixels away and
    // returning to the start still cancels the click.
    if (t.totalDelta.Magnitude() > clickThreshold) t.clickable = false;
    if (!t.dragStarted) {
        // Small moves add up without being reported. With a drag threshold of 10, two moves of 6
        // to the right send nothing for the first and one OnDrag of 12 for the second.
        if (t.totalDelta.Magnitude() <= dragThreshold) {
            s.currentTouch = -1;
            return;
        }
        t.dragStarted = true;
        // The first drag notification carries the whole way since the press.
        delta = t.totalDelta;
        UICamera::Notify(dragged, "OnDragStart", [](UIEventReceiver& r) { r.OnDragStart(); });
        UICamera::Notify(under, "OnDragOver", [dragged](UIEventReceiver& r) { r.OnDragOver(dragged); });
        t.lastOver = under;
    } else if (t.lastOver.Get() != under) {
        // The old object hears OnDragOut before the new one hears OnDragOver, so two objects do
        // not both show the drag at once.
        UICamera::Notify(t.lastOver.Get(), "OnDragOut", [dragged](UIEventReceiver& r) { r.OnDragOut(dragged); });
        UICamera::Notify(under, "OnDragOver", [dragged](UIEventReceiver& r) { r.OnDragOver(dragged); });
        t.lastOver = under;
    }
    UICamera::Notify(dragged, "OnDrag", [delta](UIEventReceiver& r) { r.OnDrag(delta); });
    s.currentTouch = -1;
}

void Release(TouchState& t) {
    RouterState& s = State();
    s.currentTouch = t.id;
    s.lastPosition = t.position;
    // Looked up before any event is sent, so a handler that moves or hides UI on release does not
    // change what the finger was over.
    GameObject* under = TargetAt(t.position);
    GameObject* dragged = t.dragged.Get();
    GameObject* pressed = t.pressed.Get();
    // The order is drag out, drag end, press released, then click or drop. Receivers can rely on
    // the drag being over when OnPress(false) arrives.
    if (t.dragStarted) {
        UICamera::Notify(t.lastOver.Get(), "OnDragOut", [dragged](UIEventReceiver& r) { r.OnDragOut(dragged); });
        UICamera::Notify(dragged, "OnDragEnd", [](UIEventReceiver& r) { r.OnDragEnd(); });
    }
    UICamera::Notify(pressed, "OnPress", [](UIEventReceiver& r) { r.OnPress(false); });
    // If the drag threshold is below the click threshold, a short drag can still be clickable;
    // released over its own object it then gives OnClick and no OnDrop.
    if (t.clickable && pressed && under == pressed && !pressed->IsMarkedForDestroy()) {
        const double now = Time::UnscaledTimeSinceStart();
        ClickMemo& memo = s.clicks[t.id];
        const bool twice = memo.object.Get() == pressed && memo.time >= 0.0 && now - memo.time < UICamera::DOUBLE_CLICK_TIME;
        UICamera::Notify(pressed, "OnClick", [](UIEventReceiver& r) { r.OnClick(); });
        if (twice) {
            UICamera::Notify(pressed, "OnDoubleClick", [](UIEventReceiver& r) { r.OnDoubleClick(); });
            // Forgetting the pair makes the next click a first one again: four quick clicks give a
            // double click on the second and fourth, not on the third.
            memo = ClickMemo{};
        } else {
            memo.object = pressed;
            memo.time = now;
        }
    } else if (t.dragStarted) {
        // When the click was cancelled by distance, the object under the finger may be the dragged
        // one itself, which then receives its own drop.
        UICamera::Notify(under, "OnDrop", [dragged](UIEventReceiver& r) { r.OnDrop(dragged); });
    }
    s.currentTouch = -1;
}

constexpr double HOVER_REFRESH_SECONDS = 0.25;

void ProcessMouse(const UIBackend::InputState& input, const UICamera& settings) {
    RouterState& s = State();
    if (!input.mousePresent || !settings.UseMouse()) {
        // The hover is ended here because the raycast below, which would normally end it, is not
        // reached without a mouse.
        if (GameObject* old = s.hovered.Get()) {
            HideTooltip();
            s.hovered = nullptr;
            UICamera::Notify(old, "OnHover", [](UIEventReceiver& r) { r.OnHover(false); });
        }
        // Makes the mouse count as moved when it comes back, so it is raycast at once even at its
        // old position.
        s.mouseKnown = false;
        return;
    }
    const double now = Time::UnscaledTimeSinceStart();
    const bool moved = !s.mouseKnown || !(input.mousePosition == s.mousePosition);
    s.mousePosition = input.mousePosition;
    s.mouseKnown = true;
    if (moved) {
        HideTooltip();
        s.mouseRestSince = now;
    }
    // While the button is held the pressed object keeps the hover. A resting mouse is raycast
    // again only now and then, for the UI that moves or appears under it.
    const auto held = s.touches.find(0);
    // ProcessFrame handles the touches first, so a button released this frame is already gone from
    // the map and the hover can be updated now.
    const bool holding = held != s.touches.end() && held->second.isMouse;
    // mouseHeldBefore forces a raycast right after a release even if the mouse has not moved.
    // Otherwise a mouse last raycast at 10.0 seconds is tried again from 10.25.
    const bool due = moved || s.mouseHeldBefore || now - s.hoverRayTime >= HOVER_REFRESH_SECONDS;
    s.mouseHeldBefore = holding;
    if (!holding && due) {
        s.hoverRayTime = now;
        GameObject* under = TargetAt(input.mousePosition);
        if (under != s.hovered.Get()) {
            HideTooltip();
            GameObject* old = s.hovered.Get();
            // Stored before the events, so HoveredObject() already gives the new object inside
            // both OnHover calls.
            s.hovered = under;
            UICamera::Notify(old, "OnHover", [](UIEventReceiver& r) { r.OnHover(false); });
            UICamera::Notify(under, "OnHover", [](UIEventReceiver& r) { r.OnHover(true); });
            s.mouseRestSince = now;
        }
    }
    // The delay runs from the last mouse move or change of hovered object, whichever is later.
    // While finger 0 is down no tooltip opens.
    if (!s.tooltipShown && s.hovered && held == s.touches.end() && now - s.mouseRestSince >= settings.TooltipDelay()) {
        s.tooltipShown = true;
        s.tooltipObject = s.hovered;
        UICamera::Notify(s.hovered.Get(), "OnTooltip", [](UIEventReceiver& r) { r.OnTooltip(true); });
    }
    if (input.scroll != 0.0f) {
        // The raycast is needed when nothing is hovered, or when the hovered object has since been
        // destroyed.
        GameObject* target = s.hovered ? s.hovered.Get() : TargetAt(input.mousePosition);
        const float delta = input.scroll;
        UICamera::Notify(target, "OnScroll", [delta](UIEventReceiver& r) { r.OnScroll(delta); });
    }
}

constexpr int KEY_RETURN = 13;
constexpr int KEY_KEYPAD_ENTER = 1073741912;

} // namespace

void UICamera::SetFallThrough(GameObject* object) {
    State().fallThrough = object;
    UISystem::Ensure();
}
GameObject* UICamera::FallThrough() { return State().fallThrough.Get(); }
int UICamera::TouchCount() { return static_cast<int>(State().held.size()); }

bool UICamera::GetTouchPosition(int fingerId, Vector2& position) {
    const auto& held = State().held;
    auto it = held.find(fingerId);
    if (it == held.end()) return false;
    position = it->second;
    return true;
}

bool UICamera::GetActiveTouchPosition(int index, Vector2& position) {
    const auto& held = State().held;
    if (index < 0 || index >= static_cast<int>(held.size())) return false;
    auto it = held.begin();
    // Counts in order of finger id, since the map is sorted, not in order of pressing. With
    // fingers 2 and 5 down, index 1 is finger 5 and index 2 returns false.
    std::advance(it, index);
    position = it->second;
    return true;
}

int UICamera::CurrentTouchId() { return State().currentTouch; }
Vector2 UICamera::LastTouchPosition() { return State().lastPosition; }
GameObject* UICamera::HoveredObject() { return State().hovered.Get(); }
GameObject* UICamera::SelectedObject() { return State().selected.Get(); }

void UICamera::SetSelectedObject(GameObject* object) {
    RouterState& s = State();
    if (s.selected.Get() == object) return;
    GameObject* old = s.selected.Get();
    s.selected = object;
    Notify(old, "OnSelect", [](UIEventReceiver& r) { r.OnSelect(false); });
    Notify(object, "OnSelect", [](UIEventReceiver& r) { r.OnSelect(true); });
}

// Returns false when the box cannot be hit at all, and leaves in `depth` the value that Raycast
// compares. An object with a widget uses that widget's visibility and depth; the rest deals with
// boxes without one.
bool UICamera::HitDepth(const UIBoxCollider* c, int& depth) {
    const GameObject* o = c->gameObject();
    if (!c->Enabled() || !o->ActiveInHierarchy() || o->IsMarkedForDestroy()) return false;
    const UIPanel* panel = UIPanel::Find(o);
    if (const UIWidget* w = o->GetComponent<UIWidget>()) {
        if (!w->IsVisible()) return false;
        depth = w->RaycastDepth();
        return true;
    }
    // A bare hit box: as deep as the lowest widget inside it, as visible as what holds it.
    depth = panel ? panel->Depth() * 1000 : 0;
    // Taking the lowest depth lets widgets inside the box that have their own colliders win over
    // it. If they report 3005 and 3010 the box gets 3005; with no enabled widget inside, a panel
    // of depth 3 gives 3000.
    int lowest = INT_MAX;
    for (const UIWidget* w : o->GetComponentsInChildren<UIWidget>()) {
        if (w->Enabled()) lowest = std::min(lowest, w->RaycastDepth());
    }
    if (lowest != INT_MAX) depth = lowest;
    const UIWidget* above = nullptr;
    // Stops at the nearest ancestor with a widget. Its alpha decides, then the panel's, and a box
    // with neither counts as opaque.
    for (const Transform* t = o->transform().Parent(); t && !above; t = t->Parent()) above = t->gameObject()->GetComponent<UIWidget>();
    const float alpha = above ? above->FinalAlpha() : (panel ? panel->FinalAlpha() : 1.0f);
    return alpha > 0.001f;
}

GameObject* UICamera::Raycast(Vector2 screenPixels) {
    const Vector2 ui = UIRoot::ScreenToUI(screenPixels);
    GameObject* best = nullptr;
    int bestDepth = INT_MIN;
    for (UIBoxCollider* c : UISystem::Colliders()) {
        GameObject* o = c->gameObject();
        if (!o->ActiveInHierarchy() || o->IsMarkedForDestroy()) continue;
        const Vector3 world = UIRoot::UIToWorld(c->transform(), ui);
        if (!c->Contains(world)) continue;
        const UIPanel* panel = UIPanel::Find(o);
        // A box scrolled out of its panel's visible area takes no touches there, although its
        // rectangle still covers the point.
        if (panel && !panel->IsVisible(world)) continue;
        int depth = 0;
        if (!HitDepth(c, depth)) continue;
        // On equal depth the later collider in the list wins: depths 3, 7, 7 choose the third.
        if (depth >= bestDepth) {
            best = o;
            bestDepth = depth;
        }
    }
    return best;
}

void UICamera::Notify(GameObject* object, const char* hook, const std::function<void(UIEventReceiver&)>& fn) {
    if (!object || object->IsMarkedForDestroy() || !object->ActiveInHierarchy()) return;
    // Handlers may add or remove components of the object; walk a weak snapshot.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object->Components()) {
        if (c && dynamic_cast<UIEventReceiver*>(c.get())) receivers.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        // Checked again for each receiver, because an earlier handler may have destroyed or
        // disabled this component or deactivated its object. Disabled components receive no
        // events.
        if (!c || c->IsMarkedForDestroy() || !c->IsActiveAndEnabled()) continue;
        CallHook(c, hook, [&] { fn(*dynamic_cast<UIEventReceiver*>(c)); });
    }
}

// Forgets touches, hover and selection without sending release, hover or select events. The
// fall-through object is kept, since it is set up by other code and not by input.
void UICamera::ResetState() {
    RouterState& s = State();
    const Ref<GameObject> keep = s.fallThrough;
    s = RouterState{};
    s.fallThrough = keep;
}

void UICamera::ProcessFrame(const UIBackend::InputState& input) {
    RouterState& s = State();
    const UICamera& settings = CameraSettings();
    auto allowed = [&](const UIBackend::Pointer& p) {
        // Finger 0 is the mouse only while a mouse is present. On a touch-only device it is an
        // ordinary finger with the touch thresholds.
        const bool isMouse = input.mousePresent && p.fingerId == 0;
        return isMouse ? settings.UseMouse() : settings.UseTouch();
    };
    // Filled completely before any event goes out, so a handler that asks for touch positions sees
    // all of this frame's fingers, including ones whose press has not been handled yet.
    s.held.clear();
    for (const auto& p : input.touches) {
        if (p.down && allowed(p)) s.held[p.fingerId] = p.position;
    }
    std::set<int> seen;
    for (const auto& p : input.touches) {
        // A second report for the same finger in one frame is skipped. A finger that is not
        // allowed never enters `seen`, so if its input is switched off during a touch, the loop
        // below ends that touch.
        if (!allowed(p) || !seen.insert(p.fingerId).second) continue;
        auto it = s.touches.find(p.fingerId);
        if (it == s.touches.end()) {
            TouchState t;
            t.id = p.fingerId;
            t.isMouse = input.mousePresent && p.fingerId == 0;
            t.position = p.position;
            it = s.touches.emplace(p.fingerId, t).first;
            Press(it->second);
        } else {
            const Vector2 delta = p.position - it->second.position;
            // Updated before Move, which raycasts at the stored position.
            it->second.position = p.position;
            if (delta.x != 0.0f || delta.y != 0.0f) Move(it->second, delta, settings);
        }
        // Also reached by a finger first reported as already released: it gets Press and then
        // Release in the same frame, so a very quick tap still clicks.
        if (!p.down) {
            // Copied and erased first, so the touch is no longer listed while the release handlers
            // run and they cannot invalidate it.
            TouchState t = it->second;
            s.touches.erase(p.fingerId);
            Release(t);
        }
    }
    // Fingers that vanished without a release report ended where they were last seen.
    std::vector<int> gone;
    // The ids are collected first because erasing inside this loop would invalidate its iterator.
    for (const auto& [id, t] : s.touches) {
        if (!seen.count(id)) gone.push_back(id);
    }
    for (int id : gone) {
        TouchState t = s.touches[id];
        s.touches.erase(id);
        Release(t);
    }
    ProcessMouse(input, settings);
    if (!input.keys.empty() || !input.text.empty()) {
        // Chosen once per frame: if a key handler changes the selection, the remaining keys and
        // the text still go to the old target.
        GameObject* target = s.selected ? s.selected.Get() : s.fallThrough.Get();
        for (int key : input.keys) {
            Notify(target, "OnKey", [key](UIEventReceiver& r) { r.OnKey(key); });
            if (key == KEY_RETURN || key == KEY_KEYPAD_ENTER) Notify(target, "OnSubmit", [](UIEventReceiver& r) { r.OnSubmit(); });
        }
        if (!input.text.empty()) {
            const std::string text = input.text;
            Notify(target, "OnInput", [text](UIEventReceiver& r) { r.OnInput(text); });
        }
    }
    UIFocus::ProcessFrame(input);
}

} // namespace engine
