/*
 * Reads the starting value once, on the first render, and passes eased progress to the apply
 * function; later loops and restarts reuse that start.
 */
#include "engine/tween/Tweener.h"

namespace engine {

Tweener::Tweener(float duration, std::function<void()> start, std::function<void(float)> apply)
    : _duration(duration > 0.0f ? duration : 0.0f), _start(std::move(start)), _apply(std::move(apply)) {}

void Tweener::Render(float loopTime) {
    if (!_started) {
        _started = true;
        if (_start) _start();
    }
    // A zero-length tween shows its end at once, avoiding a division by zero.
    const float t = _duration > 0.0f ? loopTime / _duration : 1.0f;
    if (_apply) _apply(EvaluateEase(_ease, t));
}

} // namespace engine
