#pragma once
// A tween of one value: when it first plays (after its delay) it reads where the value starts,
// then each render writes the eased mix of start and end. Made by the DOTween helpers.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Tweener final : public Tween {
public:
    /// `start` reads the starting value; `apply` writes the state at an eased progress 0-1
    /// (beyond 0-1 for overshooting eases).
    Tweener(float duration, std::function<void()> start, std::function<void(float)> apply);

    float Duration() const override { return _duration; }

    Tweener& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
    Tweener& SetDelay(float s) { Tween::SetDelay(s); return *this; }
    Tweener& SetUpdate(bool unscaled) { Tween::SetUpdate(unscaled); return *this; }
    Tweener& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Tweener& OnComplete(Callback fn) { Tween::OnComplete(std::move(fn)); return *this; }

protected:
    void Render(float loopTime) override;

private:
    float _duration = 0.0f;
    std::function<void()> _start;
    std::function<void(float)> _apply;
    bool _started = false;
};

} // namespace engine
