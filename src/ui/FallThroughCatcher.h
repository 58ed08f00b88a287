#pragma once
// Receives every touch notification that no UI widget takes and republishes it as events, with
// press/drag state and a two-finger pinch on top. The head's drag comes from here, and so do
// the arrow keys, A/D, a game controller's D-pad and its left stick: held, they drag sideways
// like a finger at KEY_DRAG_SPEED (the stick in proportion to how far it leans past its dead
// zone), so every rule of the drag's listener holds for them too.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/UIEventReceiver.h"
#include "src/core/SingletonComponent.h"

class FallThroughCatcher : public SingletonComponent<FallThroughCatcher>, public engine::UIEventReceiver {
public:
    FallThroughCatcher();

    /// How fast a held key drags, in screen widths per second of the game clock.
    static constexpr float KEY_DRAG_SPEED = 1.5f;
    /// How far the left stick may lean (of 1) and still read as centred: worn sticks rest a
    /// little off their centre.
    static constexpr float STICK_DEAD_ZONE = 0.25f;
    /// The sideways drag the keys, the D-pad and the stick ask for now: -1 (full left) to 1.
    static float HeldSteering();

    bool IsPressing() const { return _isPressing; }
    bool IsDragging() const { return _isDragging; }
    bool IsPinching() const { return _isPinching; }

    /// For a listener of onPressStart: keeps the drags of the touch that just began to itself.
    /// Until that touch is lifted its one-finger drags go to `onDrag` only, not to this
    /// catcher's onDrag (so an object the touch began on turns without the head moving).
    void TakeTouch(std::function<void(engine::Vector2)> onDrag);
    bool IsTouchTaken() const { return static_cast<bool>(_takenDrag); }

    engine::Event<bool> onPress;
    engine::Event<> onPressStart;
    engine::Event<> onPressEnd;
    engine::Event<bool> onSelect;
    engine::Event<> onClick;
    engine::Event<> onDoubleClick;
    engine::Event<> onDragStart;
    engine::Event<engine::Vector2> onDrag;
    engine::Event<> onDragEnd;
    engine::Event<engine::GameObject*> onDragOver;
    engine::Event<engine::GameObject*> onDragOut;
    engine::Event<> onPinchStart;
    engine::Event<float> onPinch;
    engine::Event<> onPinchEnd;
    engine::Event<bool> onHover;
    engine::Event<float> onScroll;
    engine::Event<int> onKey;
    engine::Event<engine::GameObject*> onDrop;
    engine::Event<std::string> onInput;
    engine::Event<bool> onTooltip;
    engine::Event<> onSubmit;

    // Notifications, as the UI toolkit delivers them to the fall-through object.
    void OnPress(bool pressed) override;
    void OnSelect(bool selected) override { onSelect.Invoke(selected); }
    void OnClick() override { onClick.Invoke(); }
    void OnDoubleClick() override { onDoubleClick.Invoke(); }
    void OnDragStart() override { onDragStart.Invoke(); }
    void OnDrag(engine::Vector2 delta) override;
    void OnDragEnd() override;
    void OnDragOver(engine::GameObject* dragged) override { onDragOver.Invoke(dragged); }
    void OnDragOut(engine::GameObject* dragged) override { onDragOut.Invoke(dragged); }
    void OnHover(bool isOver) override { onHover.Invoke(isOver); }
    void OnScroll(float delta) override { onScroll.Invoke(delta); }
    void OnKey(int key) override { onKey.Invoke(key); }
    void OnDrop(engine::GameObject* go) override { onDrop.Invoke(go); }
    void OnInput(const std::string& text) override { onInput.Invoke(text); }
    void OnTooltip(bool show) override { onTooltip.Invoke(show); }
    void OnSubmit() override { onSubmit.Invoke(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Pinch();

    bool _isPressing = false;
    bool _isDragging = false;
    bool _isPinching = false;
    float _initialDistanceOfPinch = 0.0f;
    std::function<void(engine::Vector2)> _takenDrag;
};
