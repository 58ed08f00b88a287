/*
 * Keeps one visual state per button and turns pointer events into state changes. SetState is the
 * centre: it makes sure Init has captured the defaults, records the state, swaps the sprite and
 * sets or tweens the target widget's colour. The hover, press and drag handlers reach it only
 * while IsEnabled() holds. Clicks run the handler list with a pointer shared by all buttons
 * marking the one in progress.
 */
#include "engine/ui/UIButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {

WIGDROP_COMPONENT(UIButton);

namespace {
UIButton* g_current = nullptr;
}

void UIButton::DeclareFields(FieldList<UIButton>& f) {
    f.Add("tweenTarget", &UIButton::_tweenTarget)
        .Add("hover", &UIButton::_hover)
        .Add("pressed", &UIButton::_pressed)
        .Add("disabledColor", &UIButton::_disabledColor)
        .Add("duration", &UIButton::_duration)
        .Add("normalSprite", &UIButton::_normalSprite)
        .Add("hoverSprite", &UIButton::_hoverSprite)
        .Add("pressedSprite", &UIButton::_pressedSprite)
        .Add("disabledSprite", &UIButton::_disabledSprite)
        .Add("isEnabled", &UIButton::_isEnabled)
        .Add("back", &UIButton::_isBack)
        .Add("onClick", &UIButton::_onClick);
}

UIButton* UIButton::Current() { return g_current; }

void UIButton::Awake() { Init(); }

void UIButton::Start() {
    // The scene's isEnabled takes effect once everything on the object exists.
    if (UIBoxCollider* box = gameObject()->GetComponent<UIBoxCollider>()) box->SetEnabled(_isEnabled);
    SetState(_isEnabled ? State::Normal : State::Disabled, true);
}

void UIButton::OnDisable() {
    // A button switched off while hovered or pressed comes back in its normal look. The _initDone
    // test leaves alone a button that has not been initialised yet.
    if (_initDone && _state != State::Disabled) SetState(State::Normal, true);
}

void UIButton::Init() {
    if (_initDone) return;
    // Set before the lookups, so a target without a widget is not searched again until
    // SetTweenTarget clears the flag. The capture must come before the first colour change, or a
    // state colour would be taken for the default.
    _initDone = true;
    GameObject* target = TweenTarget();
    if (!target) return;
    if (!_defaultColorSet) {
        if (const UIWidget* w = target->GetComponent<UIWidget>()) _defaultColor = w->GetColor();
    }
    if (_normalSprite.empty()) {
        if (const UISprite* s = target->GetComponent<UISprite>()) _normalSprite = s->SpriteName();
    }
}

GameObject* UIButton::TweenTarget() const { return _tweenTarget ? _tweenTarget.Get() : gameObject(); }

void UIButton::SetTweenTarget(GameObject* target) {
    _tweenTarget = target;
    // Clearing both flags makes Init take the new target's present colour as the default.
    _initDone = false;
    _defaultColorSet = false;
    Init();
}

Color UIButton::DefaultColor() {
    Init();
    return _defaultColor;
}

void UIButton::SetDefaultColor(Color c) {
    Init();
    _defaultColor = c;
    _defaultColorSet = true;
    // In the other states the new colour waits until the button next returns to Normal.
    if (_state == State::Normal) SetState(State::Normal, true);
}

void UIButton::SetNormalSprite(std::string name) {
    Init();
    _normalSprite = std::move(name);
    if (_state == State::Normal) ApplySprite(State::Normal);
}

bool UIButton::IsEnabled() const {
    if (!Enabled()) return false;
    const UIBoxCollider* box = gameObject()->GetComponent<UIBoxCollider>();
    return _isEnabled && (!box || box->Enabled());
}

void UIButton::SetIsEnabled(bool enabled) {
    // A repeated call with the same value stops here, so it does not switch the hit box back on if
    // other code turned it off.
    if (enabled == _isEnabled) return;
    _isEnabled = enabled;
    if (UIBoxCollider* box = gameObject()->GetComponent<UIBoxCollider>()) box->SetEnabled(enabled);
    SetState(enabled ? State::Normal : State::Disabled, false);
}

Color UIButton::StateColor(State state) {
    switch (state) {
        case State::Normal: return DefaultColor();
        case State::Hover: return _hover;
        case State::Pressed: return _pressed;
        case State::Disabled: return _disabledColor;
    }
    return DefaultColor();
}

void UIButton::ApplySprite(State state) {
    GameObject* target = TweenTarget();
    UISprite* sprite = target ? target->GetComponent<UISprite>() : nullptr;
    if (!sprite) return;
    // A state without its own picture uses the normal one, so going from Pressed to a Hover with
    // no sprite also removes the pressed picture.
    const std::string* name = &_normalSprite;
    if (state == State::Hover && !_hoverSprite.empty()) name = &_hoverSprite;
    if (state == State::Pressed && !_pressedSprite.empty()) name = &_pressedSprite;
    if (state == State::Disabled && !_disabledSprite.empty()) name = &_disabledSprite;
    if (!name->empty()) sprite->SetSpriteName(*name);
}

void UIButton::SetState(State state, bool immediate) {
    Init();
    _state = state;
    GameObject* target = TweenTarget();
    if (!target) return;
    const Color c = StateColor(state);
    ApplySprite(state);
    if (!target->GetComponent<UIWidget>()) return;
    if (immediate || _duration <= 0.0f) {
        // A tween still running would go on writing its own colour over the one set here.
        if (TweenColor* running = target->GetComponent<TweenColor>()) running->SetEnabled(false);
        target->GetComponent<UIWidget>()->SetColor(c);
        return;
    }
    TweenColor::Begin(target, _duration, c);
}

void UIButton::OnHover(bool isOver) {
    if (!IsEnabled()) return;
    SetState(isOver ? State::Hover : State::Normal, false);
}

void UIButton::OnPress(bool isPressed) {
    if (!IsEnabled()) return;
    if (isPressed) {
        SetState(State::Pressed, false);
    } else {
        // The hovered object is tracked for the mouse only, so lifting a finger normally ends in
        // Normal, while a mouse released over the button goes back to Hover.
        SetState(UICamera::HoveredObject() == gameObject() ? State::Hover : State::Normal, false);
    }
}

// A finger that pressed this button and slides off and back shows it released and pressed.
void UIButton::OnDragOver(GameObject* dragged) {
    if (IsEnabled() && dragged == gameObject()) SetState(State::Pressed, false);
}

void UIButton::OnDragOut(GameObject* dragged) {
    if (IsEnabled() && dragged == gameObject()) SetState(State::Normal, false);
}

void UIButton::OnClick() {
    // A click raised from inside a running handler, on this button or another, is dropped, so
    // Current() stays the same for the whole handler list.
    if (g_current || !IsEnabled()) return;
    g_current = this;
    EventDelegate::Execute(_onClick);
    g_current = nullptr;
}

} // namespace engine
