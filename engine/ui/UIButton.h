#pragma once
// A pressable control. It animates the colour of its tween target's widget (itself by default)
// between the default, hover, pressed and disabled colours over `duration` unscaled seconds,
// can swap the target sprite's picture by state, and calls its click handlers in order when
// clicked while enabled. A disabled button (isEnabled false) shows the disabled colour and its
// hit box is off, so touches pass through it. While the handlers run, Current() is the button.
// A back button (scene field "back") is also pressed by Escape and a pad's east or Start
// button while it can take the focus (UIFocus): a window's close button, a screen's way back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIEventReceiver.h"

namespace engine {

template <class C>
class FieldList;

class UIButton : public Component, public UIEventReceiver {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    static void DeclareFields(FieldList<UIButton>& f);
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    static UIButton* Current();

    GameObject* TweenTarget() const;
    void SetTweenTarget(GameObject* target);
    Color DefaultColor();
    void SetDefaultColor(Color c);
    Color HoverColor() const { return _hover; }
    void SetHoverColor(Color c) { _hover = c; }
    Color PressedColor() const { return _pressed; }
    void SetPressedColor(Color c) { _pressed = c; }
    Color DisabledColor() const { return _disabledColor; }
    void SetDisabledColor(Color c) { _disabledColor = c; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds < 0.0f ? 0.0f : seconds; }
    const std::string& NormalSprite() const { return _normalSprite; }
    void SetNormalSprite(std::string name);

    /// Takes presses: enabled and its hit box on.
    bool IsEnabled() const;
    void SetIsEnabled(bool enabled);
    bool IsBack() const { return _isBack; }
    void SetIsBack(bool back) { _isBack = back; }
    State GetState() const { return _state; }
    void SetState(State state, bool immediate);

    std::vector<EventDelegate>& OnClickHandlers() { return _onClick; }
    void AddOnClick(EventDelegate handler) { EventDelegate::Add(_onClick, std::move(handler)); }

    void OnHover(bool isOver) override;
    void OnPress(bool isPressed) override;
    void OnDragOver(GameObject* dragged) override;
    void OnDragOut(GameObject* dragged) override;
    void OnClick() override;

private:
    void Init();
    Color StateColor(State state);
    void ApplySprite(State state);

    Ref<GameObject> _tweenTarget;
    Color _defaultColor;
    bool _defaultColorSet = false;
    Color _hover{225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f};
    Color _pressed{183.0f / 255.0f, 163.0f / 255.0f, 123.0f / 255.0f, 1.0f};
    Color _disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    float _duration = 0.2f;
    std::string _normalSprite;
    std::string _hoverSprite;
    std::string _pressedSprite;
    std::string _disabledSprite;
    bool _isEnabled = true;
    bool _isBack = false;
    std::vector<EventDelegate> _onClick;
    State _state = State::Normal;
    bool _initDone = false;
};

} // namespace engine
