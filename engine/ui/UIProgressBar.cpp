/*
 * Keeps a value from 0 to 1 and shows it by cropping the foreground sprite and placing the thumb.
 * Set clamps, snaps and stores a new value, redraws, and only then runs the handlers, so they see
 * the bar up to date. ScreenToValue is the inverse of the thumb placement: both measure along the
 * rectangle of RangeWidget and must agree on direction. LateUpdate redraws as well, which picks up
 * a moved range or a newly assigned widget.
 */
#include "engine/ui/UIProgressBar.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {

WIGDROP_COMPONENT(UIProgressBar);

namespace {
// Shared by all bars; it also serves as the guard against nested notifications in Set.
UIProgressBar* g_current = nullptr;
}

void UIProgressBar::DeclareFields(FieldList<UIProgressBar>& f) { DeclareBarFields(f); }

UIProgressBar* UIProgressBar::Current() { return g_current; }

void UIProgressBar::Awake() {
    // Written directly, so waking runs no change handlers.
    _value = Snap(Mathf::Clamp01(_value));
    ForceUpdate();
}

void UIProgressBar::LateUpdate() { ForceUpdate(); }

float UIProgressBar::Snap(float value) const {
    if (_numberOfSteps > 1) {
        // The steps include both ends, so 5 steps lie 0.25 apart: 0.6 becomes 2.4, rounds to 2 and
        // gives 0.5.
        const float steps = static_cast<float>(_numberOfSteps - 1);
        return std::round(value * steps) / steps;
    }
    return value;
}

void UIProgressBar::Set(float value, bool notify) {
    // NaN and both infinities become 0.
    const float v = Snap(Mathf::Clamp01(std::isfinite(value) ? value : 0.0f));
    // Compared after snapping, so a drag within one step stays silent.
    if (v == _value) return;
    _value = v;
    ForceUpdate();
    // A bar set from inside a handler still changes and redraws but runs no handlers of its own,
    // which keeps two bars that set each other from looping.
    if (notify && !g_current) {
        g_current = this;
        EventDelegate::Execute(_onChange);
        g_current = nullptr;
    }
}

UIWidget* UIProgressBar::RangeWidget() const {
    if (_background) return _background.Get();
    if (_foreground) return _foreground.Get();
    return gameObject()->GetComponent<UIWidget>();
}

float UIProgressBar::ScreenToValue(Vector2 screenPixels) const {
    const UIWidget* w = RangeWidget();
    // Without a range the current value comes back, so a touch changes nothing.
    if (!w) return _value;
    const Vector3 world = UIRoot::UIToWorld(w->transform(), UIRoot::ScreenToUI(screenPixels));
    const Vector3 local = w->transform().InverseTransformPoint(world);
    const Vector2 min = w->LocalMin();
    const Vector2 max = w->LocalMax();
    // A range without extent gives 0 instead of dividing by zero.
    auto frac = [](float v, float lo, float hi) { return hi > lo ? Mathf::Clamp01((v - lo) / (hi - lo)) : 0.0f; };
    switch (_fillDirection) {
        case FillDirection::LeftToRight: return frac(local.x, min.x, max.x);
        case FillDirection::RightToLeft: return 1.0f - frac(local.x, min.x, max.x);
        case FillDirection::BottomToTop: return frac(local.y, min.y, max.y);
        case FillDirection::TopToBottom: return 1.0f - frac(local.y, min.y, max.y);
    }
    return _value;
}

void UIProgressBar::ForceUpdate() {
    // Only a sprite can be cropped here; another kind of widget, or none, is left alone.
    if (UISprite* s = dynamic_cast<UISprite*>(_foreground.Get())) {
        switch (_fillDirection) {
            case FillDirection::LeftToRight: s->SetDrawRegion(0, 0, _value, 1); break;
            // At 0.25 this shows the strip from 0.75 to 1, so the fill grows from the right.
            case FillDirection::RightToLeft: s->SetDrawRegion(1 - _value, 0, 1, 1); break;
            case FillDirection::BottomToTop: s->SetDrawRegion(0, 0, 1, _value); break;
            case FillDirection::TopToBottom: s->SetDrawRegion(0, 1 - _value, 1, 1); break;
        }
    }
    GameObject* thumb = _thumb.Get();
    const UIWidget* range = RangeWidget();
    if (!thumb || !range) return;
    const Vector2 min = range->LocalMin();
    const Vector2 max = range->LocalMax();
    // Starts at the centre of the range; the switch then replaces just the coordinate along the
    // fill.
    Vector3 local{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, 0.0f};
    switch (_fillDirection) {
        case FillDirection::LeftToRight: local.x = Mathf::Lerp(min.x, max.x, _value); break;
        case FillDirection::RightToLeft: local.x = Mathf::Lerp(max.x, min.x, _value); break;
        case FillDirection::BottomToTop: local.y = Mathf::Lerp(min.y, max.y, _value); break;
        case FillDirection::TopToBottom: local.y = Mathf::Lerp(max.y, min.y, _value); break;
    }
    const Vector3 world = range->transform().TransformPoint(local);
    Transform& t = thumb->transform();
    // The thumb keeps its own world z.
    const Vector3 keepZ = t.Position();
    t.SetPosition({world.x, world.y, keepZ.z});
}

} // namespace engine

namespace engine {
void UIProgressBar::DumpState(nlohmann::json& out) const { out["value"] = _value; }
} // namespace engine
