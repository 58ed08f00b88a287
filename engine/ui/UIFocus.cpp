#include "engine/ui/UIFocus.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

struct FocusState final : Service {
    Ref<GameObject> focused;  // a button or a slider
    Ref<UIButton> pressing;
    Ref<GameObject> preferred;
    bool shown = false;
    bool reportDue = false;  // the focus moved in this frame: reported once it has settled
    bool shownNow = false;   // a command showed it in this frame
    int topDepth = INT_MIN;  // the highest panel depth that could take the focus last frame
    bool submitted = false;  // this frame's commands
    bool backed = false;
    bool mouseKnown = false;
    Vector2 mouse;
};

FocusState& S() { return Services::Get<FocusState>(); }

bool Related(const GameObject* a, const GameObject* b) {
    return a == b || a->transform().IsChildOf(&b->transform()) || b->transform().IsChildOf(&a->transform());
}

Vector2 Centre(const UIBackend::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

std::array<Vector3, 4> WorldCorners(const UIBoxCollider& box) {
    Vector2 lo, hi;
    box.LocalBox(lo, hi);
    std::array<Vector3, 4> out;
    const Vector2 corners[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (size_t i = 0; i < 4; ++i) out[i] = box.transform().TransformPoint(Vector3{corners[i].x, corners[i].y, 0.0f});
    return out;
}

bool Navigable(const GameObject* o) {
    for (const UIPanel* p = UIPanel::Find(o); p; p = p->ParentPanel()) {
        if (!p->Navigable()) return false;
    }
    return true;
}

// Whether a click at the control's centre (a button's or a slider's) would reach it now, or would once its scroll view
// showed it: a button clipped out of its panel counts unless something above it covers the
// place where it would come into view.
bool CanFocus(const GameObject* o) {
    if (!o || o->IsMarkedForDestroy() || !o->ActiveInHierarchy()) return false;
    const UIButton* button = o->GetComponent<UIButton>();
    const UISlider* slider = o->GetComponent<UISlider>();
    const bool takes =
        (button && button->IsActiveAndEnabled() && button->IsEnabled()) || (slider && slider->IsActiveAndEnabled());
    if (!takes) return false;
    const UIBoxCollider* box = o->GetComponent<UIBoxCollider>();
    int depth = 0;
    if (!box || !Navigable(o) || !UICamera::HitDepth(box, depth)) return false;
    const UIBackend::Rect rect = UIFocus::ScreenRectOf(*o);
    if (rect.width < 1.0f || rect.height < 1.0f) return false;  // a window shrunk to nothing
    Vector2 at = Centre(rect);
    const UIPanel* panel = UIPanel::Find(o);
    const std::array<Vector3, 4> corners = WorldCorners(*box);
    const Vector3 world = (corners[0] + corners[2]) * 0.5f;
    const bool clipped = panel && !panel->IsVisible(world);
    if (clipped) {
        UIBackend::Rect clip;
        if (!panel->ScreenClipRect(clip) || clip.width <= 0.0f || clip.height <= 0.0f) return false;
        const float halfW = std::min(rect.width, clip.width) * 0.5f, halfH = std::min(rect.height, clip.height) * 0.5f;
        at = {std::clamp(at.x, clip.x + halfW, clip.x + clip.width - halfW),
              std::clamp(at.y, clip.y + halfH, clip.y + clip.height - halfH)};
    }
    const GameObject* hit = UICamera::Raycast(at);
    if (hit && Related(hit, o)) return true;
    if (!clipped) return false;
    if (!hit) return true;
    int over = 0;
    const UIBoxCollider* hitBox = hit->GetComponent<UIBoxCollider>();
    return !hitBox || !UICamera::HitDepth(hitBox, over) || over <= depth;
}

bool Contains(const std::vector<GameObject*>& list, const GameObject* b) {
    return b && std::find(list.begin(), list.end(), b) != list.end();
}

int PanelDepth(const GameObject* b) {
    const UIPanel* p = UIPanel::Find(b);
    return p ? p->Depth() : 0;
}

int TopDepth(const std::vector<GameObject*>& candidates) {
    int top = INT_MIN;
    for (const GameObject* b : candidates) top = std::max(top, PanelDepth(b));
    return top;
}

bool IsBack(const GameObject* o) {
    const UIButton* b = o->GetComponent<UIButton>();
    return b && b->IsBack();
}

GameObject* Default(const std::vector<GameObject*>& candidates) {
    if (candidates.empty()) return nullptr;
    if (const GameObject* preferred = S().preferred.Get()) {
        for (GameObject* b : candidates) {
            if (b == preferred) return b;
        }
    }
    // The first of the topmost panel; its way back only when it has nothing else (Escape and
    // the east button reach that one anyway).
    GameObject* best = nullptr;
    for (GameObject* b : candidates) {
        if (!best || PanelDepth(b) > PanelDepth(best) ||
            (PanelDepth(b) == PanelDepth(best) && IsBack(best) && !IsBack(b)))
            best = b;
    }
    return best;
}

void ScrollIntoView(const GameObject& control) {
    const UIBoxCollider* box = control.GetComponent<UIBoxCollider>();
    if (!box) return;
    for (UIPanel* panel = UIPanel::Find(&control); panel; panel = panel->ParentPanel()) {
        UIScrollView* view = panel->gameObject()->GetComponent<UIScrollView>();
        if (!view || !panel->IsClipping()) continue;
        Vector2 bmin{1e30f, 1e30f}, bmax{-1e30f, -1e30f};
        for (const Vector3& world : WorldCorners(*box)) {
            const Vector3 local = panel->transform().InverseTransformPoint(world);
            bmin = {std::min(bmin.x, local.x), std::min(bmin.y, local.y)};
            bmax = {std::max(bmax.x, local.x), std::max(bmax.y, local.y)};
        }
        Vector2 vmin, vmax;
        panel->LocalViewRect(vmin, vmax);
        // Moving the content by r moves the window over it by -r.
        auto shift = [](float lo, float hi, float vlo, float vhi) {
            if (hi - lo > vhi - vlo) return (vlo + vhi - lo - hi) * 0.5f;
            if (lo < vlo) return vlo - lo;
            if (hi > vhi) return vhi - hi;
            return 0.0f;
        };
        const Vector2 r{shift(bmin.x, bmax.x, vmin.x, vmax.x), shift(bmin.y, bmax.y, vmin.y, vmax.y)};
        if (r.x != 0.0f || r.y != 0.0f) view->MoveRelative({r.x, r.y, 0.0f});
        return;
    }
}

void Report(const GameObject* b) {
    if (b && S().shown) S().reportDue = true;
}

void Focus(GameObject* b) {
    FocusState& s = S();
    if (s.focused.Get() == b) return;
    if (UIButton* pressed = s.pressing.Get(); pressed && pressed->gameObject() != b) {
        // The press that was held on the old button ends without a click.
        s.pressing = nullptr;
        UICamera::Notify(pressed->gameObject(), "OnPress", [](UIEventReceiver& r) { r.OnPress(false); });
    }
    s.focused = b;
    if (b) ScrollIntoView(*b);
    Report(b);
}

// A focused slider takes the arrows along its bar: a step, or a tenth of its range.
bool Slide(UISlider& slider, UIFocus::Direction direction) {
    using D = UIFocus::Direction;
    using F = UIProgressBar::FillDirection;
    const F fill = slider.GetFillDirection();
    const bool across = fill == F::LeftToRight || fill == F::RightToLeft;
    const bool horizontal = direction == D::Left || direction == D::Right;
    if (across != horizontal) return false;
    float sign = (direction == D::Right || direction == D::Up) ? 1.0f : -1.0f;
    if (fill == F::RightToLeft || fill == F::TopToBottom) sign = -sign;
    const float step = slider.NumberOfSteps() > 1 ? 1.0f / static_cast<float>(slider.NumberOfSteps() - 1) : 0.1f;
    slider.Set(std::clamp(slider.Value() + sign * step, 0.0f, 1.0f), true);
    return true;
}

const UICamera* FocusSettings() {
    const std::vector<UICamera*> cameras = UISystem::Cameras();
    return cameras.empty() ? nullptr : cameras.front();
}

// The focused button went (its window closed, a new screen came) or a panel opened over it: the
// focus goes on to what can take it now.
void FollowScreen() {
    FocusState& s = S();
    if (!s.shown) return;
    const std::vector<GameObject*> candidates = UIFocus::Candidates();
    const int top = TopDepth(candidates);
    GameObject* current = s.focused.Get();
    if (!Contains(candidates, current) || top > s.topDepth) {
        GameObject* next = Default(candidates);
        if (next != current) Focus(next);
    }
    s.topDepth = top;
}

} // namespace

UIBackend::Rect UIFocus::ScreenRectOf(const GameObject& control) {
    const UIBoxCollider* box = control.GetComponent<UIBoxCollider>();
    if (!box) return {};
    Vector2 smin{1e30f, 1e30f}, smax{-1e30f, -1e30f};
    for (const Vector3& world : WorldCorners(*box)) {
        const Vector2 screen = UIRoot::UIToScreen(UIRoot::WorldToUI(box->transform(), world));
        smin = {std::min(smin.x, screen.x), std::min(smin.y, screen.y)};
        smax = {std::max(smax.x, screen.x), std::max(smax.y, screen.y)};
    }
    return {smin.x, smin.y, smax.x - smin.x, smax.y - smin.y};
}

std::vector<GameObject*> UIFocus::Candidates() {
    std::vector<GameObject*> out;
    for (UIRoot* root : UISystem::Roots()) {
        for (UIBoxCollider* box : root->gameObject()->GetComponentsInChildren<UIBoxCollider>()) {
            if (CanFocus(box->gameObject())) out.push_back(box->gameObject());
        }
    }
    return out;
}

GameObject* UIFocus::Focused() { return S().focused.Get(); }
bool UIFocus::Shown() { return S().shown; }
bool UIFocus::SubmitDown() { return S().submitted; }
bool UIFocus::BackDown() { return S().backed; }
void UIFocus::Prefer(GameObject* button) { S().preferred = button; }

void UIFocus::SetFocus(GameObject* control) { Focus(control); }

void UIFocus::Move(Direction direction) {
    FocusState& s = S();
    const std::vector<GameObject*> candidates = Candidates();
    GameObject* current = s.focused.Get();
    if (!s.shown || !Contains(candidates, current)) {
        s.shownNow = s.shownNow || !s.shown;
        s.shown = true;
        s.topDepth = TopDepth(candidates);
        GameObject* first = Default(candidates);
        if (first == current) {
            Report(first);  // shown again where it was
        } else {
            Focus(first);
        }
        return;
    }
    if (UISlider* slider = current->GetComponent<UISlider>(); slider && Slide(*slider, direction)) return;
    const Vector2 from = Centre(ScreenRectOf(*current));
    GameObject* best = nullptr;
    float bestScore = 0.0f;
    for (GameObject* b : candidates) {
        if (b == current) continue;
        const Vector2 d = Centre(ScreenRectOf(*b)) - from;
        float along = 0.0f, across = 0.0f;
        switch (direction) {
        case Direction::Right:
            along = d.x;
            across = d.y;
            break;
        case Direction::Left:
            along = -d.x;
            across = d.y;
            break;
        case Direction::Up:
            along = d.y;
            across = d.x;
            break;  // screen y is up
        case Direction::Down:
            along = -d.y;
            across = d.x;
            break;
        }
        // Only what lies that way (within about 60 degrees of it): right of the end of a row
        // is nothing, not a button far up the screen.
        if (along <= 0.5f || std::fabs(across) > 2.0f * along) continue;
        // Straight on is cheaper than off to the side: rows and columns are kept.
        const float score = along + 2.0f * std::fabs(across);
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) Focus(best);
}

void UIFocus::Press() {
    FocusState& s = S();
    GameObject* o = s.focused.Get();
    UIButton* b = o ? o->GetComponent<UIButton>() : nullptr;
    if (!b || !s.shown || !CanFocus(o)) return;
    s.pressing = b;
    UICamera::Notify(o, "OnPress", [](UIEventReceiver& r) { r.OnPress(true); });
}

void UIFocus::Release() {
    FocusState& s = S();
    UIButton* b = s.pressing.Get();
    s.pressing = nullptr;
    if (!b) return;
    UICamera::Notify(b->gameObject(), "OnPress", [](UIEventReceiver& r) { r.OnPress(false); });
    if (b->gameObject() == s.focused.Get() && CanFocus(b->gameObject()))
        UICamera::Notify(b->gameObject(), "OnClick", [](UIEventReceiver& r) { r.OnClick(); });
}

bool UIFocus::Back() {
    for (GameObject* o : Candidates()) {
        if (!IsBack(o)) continue;
        UICamera::Notify(o, "OnPress", [](UIEventReceiver& r) { r.OnPress(true); });
        UICamera::Notify(o, "OnPress", [](UIEventReceiver& r) { r.OnPress(false); });
        UICamera::Notify(o, "OnClick", [](UIEventReceiver& r) { r.OnClick(); });
        return true;
    }
    return false;
}

void UIFocus::Hide() {
    FocusState& s = S();
    s.shown = false;
    if (UIButton* pressed = s.pressing.Get()) {
        s.pressing = nullptr;
        UICamera::Notify(pressed->gameObject(), "OnPress", [](UIEventReceiver& r) { r.OnPress(false); });
    }
}

void UIFocus::ProcessFrame(const UIBackend::InputState& input) {
    FocusState& s = S();
    const bool mouseMoved = input.mousePresent && s.mouseKnown && !(input.mousePosition == s.mouse);
    s.mouseKnown = input.mousePresent;
    s.mouse = input.mousePosition;
    if (s.shown && (mouseMoved || !input.touches.empty() || input.scroll != 0.0f)) Hide();
    s.submitted = false;
    s.backed = false;
    FollowScreen();
    using Navigation = UIBackend::Navigation;
    for (Navigation command : input.navigation) {
        switch (command) {
        case Navigation::Up: Move(Direction::Up); break;
        case Navigation::Down: Move(Direction::Down); break;
        case Navigation::Left: Move(Direction::Left); break;
        case Navigation::Right: Move(Direction::Right); break;
        case Navigation::Submit:
            s.submitted = true;
            // The first key shows where the focus is rather than pressing an unseen button.
            if (s.shown && CanFocus(s.focused.Get())) {
                Press();
            } else {
                Move(Direction::Down);
            }
            break;
        case Navigation::SubmitRelease: Release(); break;
        case Navigation::Back:
            s.backed = true;
            Back();
            if (!s.shown) {
                s.shown = true;
                s.shownNow = true;
                Focus(Default(Candidates()));
            }
            break;
        }
    }
}

void UIFocus::EndFrame() {
    // The key that showed the focus may also have changed the screen in this frame's updates (a
    // help picture closed, a window opened): the focus follows before the frame is drawn, so it
    // is never seen on a button that was only the default of the screen as it was. A new scene
    // (the old focus gone with the old one) is left to the next frame, once its objects have
    // started and said which button they prefer.
    FocusState& s = S();
    const GameObject* current = s.focused.Get();
    if (s.shownNow && current && !current->IsMarkedForDestroy()) FollowScreen();
    s.shownNow = false;
    const GameObject* b = s.focused.Get();
    if (s.reportDue && s.shown && b && !b->IsMarkedForDestroy()) EventLog::Emit("focus", nlohmann::json{{"object", b->Name()}});
    s.reportDue = false;
}

void UIFocus::Draw(UIBackend& backend) {
    FocusState& s = S();
    const GameObject* b = s.focused.Get();
    if (!s.shown || !b || !b->ActiveInHierarchy() || b->IsMarkedForDestroy()) return;
    const UIBackend::Rect rect = ScreenRectOf(*b);
    if (rect.width < 1.0f || rect.height < 1.0f) return;
    const UICamera* settings = FocusSettings();
    UIBackend::SpriteDraw d;
    d.sprite = settings ? settings->FocusSprite() : "FocusFrame";
    Vector2 picture;
    if (!backend.SpriteSize(d.sprite, picture)) return;
    const float scale = UIRoot::PixelsPerUnit();
    const float margin = 10.0f * scale;
    d.rect = {rect.x - margin, rect.y - margin, rect.width + 2.0f * margin, rect.height + 2.0f * margin};
    d.color = settings ? settings->FocusColor() : Color{1.0f, 0.85f, 0.2f, 1.0f};
    // A slow pulse on the unscaled clock: seen over a paused game too.
    d.color.a *= 0.85f + 0.15f * static_cast<float>(std::sin(Time::UnscaledTimeSinceStart() * 5.0));
    d.sliced = true;
    d.borderLeft = d.borderRight = d.borderBottom = d.borderTop = picture.x / 3.0f;
    d.borderScale = scale;
    // The frame stands out of its button; a scroll view's edge clips the rest of it only.
    if (const UIPanel* panel = UIPanel::Find(b); panel && panel->ScreenClipRect(d.clip)) {
        d.clipped = true;
        d.clip = {d.clip.x - margin, d.clip.y - margin, d.clip.width + 2.0f * margin, d.clip.height + 2.0f * margin};
    }
    backend.DrawSprite(d);
}

} // namespace engine
