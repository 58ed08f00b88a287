#include "src/ui/FallThroughCatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/UICamera.h"

WIGDROP_COMPONENT(FallThroughCatcher);

FallThroughCatcher::FallThroughCatcher() {
    onPress.AddPermanent([](bool) {});
    onPressStart.AddPermanent([] {});
    onPressEnd.AddPermanent([] {});
    onSelect.AddPermanent([](bool) {});
    onClick.AddPermanent([] {});
    onDoubleClick.AddPermanent([] {});
    onDragStart.AddPermanent([] {});
    onDrag.AddPermanent([](engine::Vector2) {});
    onDragEnd.AddPermanent([] {});
    onDragOver.AddPermanent([](engine::GameObject*) {});
    onDragOut.AddPermanent([](engine::GameObject*) {});
    onPinchStart.AddPermanent([] {});
    onPinch.AddPermanent([](float) {});
    onPinchEnd.AddPermanent([] {});
    onHover.AddPermanent([](bool) {});
    onScroll.AddPermanent([](float) {});
    onKey.AddPermanent([](int) {});
    onDrop.AddPermanent([](engine::GameObject*) {});
    onInput.AddPermanent([](std::string) {});
    onTooltip.AddPermanent([](bool) {});
    onSubmit.AddPermanent([] {});
}

void FallThroughCatcher::Awake() {
    if (Instance() != this) {
        engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    engine::UICamera::SetFallThrough(gameObject());
}

float FallThroughCatcher::HeldSteering() {
    using engine::Input;
    const bool left = Input::GetKey("Left") || Input::GetKey("A") || Input::GetButton("dpleft");
    const bool right = Input::GetKey("Right") || Input::GetKey("D") || Input::GetButton("dpright");
    if (left != right) return right ? 1.0f : -1.0f;
    const float stick = Input::GetAxis("leftx");
    const float lean = std::fabs(stick);
    if (lean <= STICK_DEAD_ZONE) return 0.0f;
    const float rate = std::min(1.0f, (lean - STICK_DEAD_ZONE) / (1.0f - STICK_DEAD_ZONE));
    return stick > 0.0f ? rate : -rate;
}

void FallThroughCatcher::Update() {
    const float steering = HeldSteering();
    if (steering == 0.0f) return;
    // On the game clock: a paused game's keys drag nothing, as its time stands still.
    const float pixels = KEY_DRAG_SPEED * static_cast<float>(engine::Screen::Width()) * engine::Time::DeltaTime() * steering;
    if (pixels != 0.0f) onDrag.Invoke({pixels, 0.0f});
}

void FallThroughCatcher::OnDestroy() {
    if (engine::UICamera::FallThrough() == gameObject()) engine::UICamera::SetFallThrough(nullptr);
}

void FallThroughCatcher::TakeTouch(std::function<void(engine::Vector2)> onDrag) { _takenDrag = std::move(onDrag); }

void FallThroughCatcher::OnPress(bool pressed) {
    _isPressing = pressed;
    if (pressed) _takenDrag = nullptr;  // a touch is taken only by a listener of its own press
    onPress.Invoke(pressed);
    if (pressed) {
        onPressStart.Invoke();
        return;
    }
    if (engine::UICamera::TouchCount() == 0) _takenDrag = nullptr;
    onPressEnd.Invoke();
    if (_isPinching && engine::UICamera::TouchCount() <= 1) {
        _isPinching = false;
        onPinchEnd.Invoke();
    }
}

void FallThroughCatcher::OnDrag(engine::Vector2 delta) {
    // The first notification of a drag carries the movement up to the drag threshold; it is
    // dropped so that a drag starts from where it became one.
    if (!_isDragging) {
        _isDragging = true;
        return;
    }
    if (engine::UICamera::TouchCount() < 2) {
        if (_takenDrag) {
            const auto taken = _takenDrag;  // the handler may release the touch
            taken(delta);
        } else {
            onDrag.Invoke(delta);
        }
        return;
    }
    Pinch();
}

void FallThroughCatcher::Pinch() {
    engine::Vector2 a, b;
    // Fingers 0 and 1; a touch screen here numbers its fingers from 1 (0 is the mouse), so
    // without both of those the first two held touches are the pinch.
    if (!engine::UICamera::GetTouchPosition(0, a) || !engine::UICamera::GetTouchPosition(1, b)) {
        engine::UICamera::GetActiveTouchPosition(0, a);
        engine::UICamera::GetActiveTouchPosition(1, b);
    }
    const float distance = (a - b).Magnitude();
    if (!_isPinching) {
        _isPinching = true;
        _initialDistanceOfPinch = distance;
        onPinchStart.Invoke();
    }
    // Two fingers put down on one spot have no distance to compare with.
    onPinch.Invoke(_initialDistanceOfPinch > 0.0f ? distance / _initialDistanceOfPinch : 1.0f);
}

void FallThroughCatcher::OnDragEnd() {
    _isDragging = false;
    onDragEnd.Invoke();
}
