/*
 * Turns the first touch into a change of position and a speed, then writes the clamped local
 * position back. A press stops the motion and records a starting point, held and released frames
 * move by the distance from the previous point, and frames without a touch coast. A running fade
 * or a pointer outside the range ends the frame before any movement.
 */
#include "src/ui/DragScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "src/scenes/SceneManager.h"

WIGDROP_COMPONENT(DragScrollView);

namespace {

enum class PointerState { None, Down, Held, Up };

// The first touch on screen (the mouse is finger 0), or no touch at the last seen position.
PointerState ReadPointer(engine::Vector3& position) {
    const auto& touches = engine::Input::Touches();
    if (touches.empty()) return PointerState::None;
    const engine::Touch& t = touches.front();
    position = {t.position.x, t.position.y, 0.0f};
    switch (t.phase) {
    case engine::TouchPhase::Began: return PointerState::Down;
    case engine::TouchPhase::Ended: return PointerState::Up;
    default: return PointerState::Held;
    }
}

} // namespace

bool DragScrollView::DetectTouchWithinRange(engine::Vector3 touchPoint) const {
    return !(touchPoint.x < _rangeRect.x || touchPoint.x > _rangeRect.x + _rangeRect.width ||
             touchPoint.y < _rangeRect.y || touchPoint.y > _rangeRect.y + _rangeRect.height);
}

void DragScrollView::Update() {
    if (SceneManager* scenes = SceneManager::Instance(); scenes && scenes->IsFading()) return;

    const PointerState pointer = ReadPointer(_lastPointer);
    const engine::Vector3 p = _lastPointer;
    // With no touch, p is the last seen position, so a finger lifted outside the range holds up
    // coasting as well. The speed is kept, not cleared.
    if (!DetectTouchWithinRange(p)) {
        _isTouch = false;
        return;
    }

    engine::Vector3 pos = transform().LocalPosition();
    if (pointer == PointerState::Down) {
        _scrollSpeed = 0.0f;
        _isTouch = true;
        _prevTapPosition = p;
    } else if (pointer == PointerState::Held || pointer == PointerState::Up) {
        const float moveY = p.y - _prevTapPosition.y;
        // A finger sliding in from outside has no touch flag yet, so its first held frame only
        // records the point, which prevents a jump from an old one.
        if (_isTouch && std::fabs(moveY) >= MOVE_Y_MIN) {
            pos.y += moveY * MOVE_Y_RATE;
            // Averaging with the old speed smooths the motion: from rest, a 10-pixel step gives (0
            // + 1000) / 2 = 500 and a second one (500 + 1000) / 2 = 750.
            _scrollSpeed = std::clamp((_scrollSpeed + moveY * SCROLL_SPEED_RATE) * 0.5f, -SCROLL_SPEED_MAX, SCROLL_SPEED_MAX);
        }
        if (pointer == PointerState::Held) {
            _prevTapPosition = p;
            _isTouch = true;
        } else {
            _isTouch = false;
        }
    } else if (_scrollSpeed != 0.0f) {
        pos.y += engine::Time::DeltaTime() * _scrollSpeed;
        _scrollSpeed *= DECELERATION_RATE;
        // From 750, the eighth free frame brings the speed to about 498, below the floor, and the
        // coasting ends.
        if (std::fabs(_scrollSpeed) < SCROLL_STOP_BORDER) _scrollSpeed = 0.0f;
    }

    // The top border is applied last, so it wins if the two borders cross.
    pos.y = std::max(std::min(pos.y, _underBorder), _topBorder);
    transform().SetLocalPosition(pos);
}
