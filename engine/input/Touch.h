#pragma once
// One finger on the screen. Positions are in screen pixels with the origin at the bottom-left
// corner and y up (as the game's cameras expect for ScreenToWorldPoint).
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;          // 0: the mouse (or scripted finger 0); real touches from 1
    Vector2 position;          // pixels, y up from the bottom-left
    Vector2 deltaPosition;     // movement since the previous frame, pixels
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
