#pragma once
// Entry points of the tween library: sequences and the tweens of a transform's position,
// rotation and scale (or of any float), all started at once and advanced every frame.
//   auto s = DOTween::Sequence();
//   s->Append(DOTween::DOMove(icon, {0, 2, 0}, 0.5f)).Join(DOTween::DOScale(icon, 1.2f, 0.5f))
//     .AppendInterval(1.0f).AppendCallback([] { Log::Info("done"); }).SetUpdate(true);
// Transform tweens take the object as their target, so they end when it is destroyed.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace engine {

class GameObject;

class DOTween {
public:
    static std::shared_ptr<engine::Sequence> Sequence();
    /// Tweens a float from what `getter` gives when it starts to `endValue`.
    static std::shared_ptr<Tweener> To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);

    static std::shared_ptr<Tweener> DOMove(GameObject* target, Vector3 to, float duration);
    static std::shared_ptr<Tweener> DOMoveX(GameObject* target, float to, float duration);
    static std::shared_ptr<Tweener> DOMoveY(GameObject* target, float to, float duration);
    static std::shared_ptr<Tweener> DOLocalMove(GameObject* target, Vector3 to, float duration);
    static std::shared_ptr<Tweener> DOLocalMoveX(GameObject* target, float to, float duration);
    static std::shared_ptr<Tweener> DOLocalMoveY(GameObject* target, float to, float duration);
    /// Turns to Euler angles (degrees) the short way round.
    static std::shared_ptr<Tweener> DORotate(GameObject* target, Vector3 toEuler, float duration);
    static std::shared_ptr<Tweener> DOLocalRotate(GameObject* target, Vector3 toEuler, float duration);
    static std::shared_ptr<Tweener> DOScale(GameObject* target, Vector3 to, float duration);
    static std::shared_ptr<Tweener> DOScale(GameObject* target, float to, float duration);

    /// Kills the tweens whose target is `target`; returns how many.
    static int Kill(GameObject* target, bool complete = false);
    static void KillAll();
    /// Tweens playing on their own (not counting those inside sequences).
    static int TotalActive();

private:
    static void Register(const std::shared_ptr<Tween>& tween);
};

} // namespace engine
