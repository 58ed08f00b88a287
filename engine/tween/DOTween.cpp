/*
 * Builds the tweens for a transform's position, rotation and scale, and for a plain float, as
 * Tweeners made from two closures. The first closure runs when the tween is first rendered and
 * stores the starting value; the second writes the mix of start and end for each progress value.
 * The closures share that state through shared_ptr and reach the object through a Ref, which they
 * check before use. Each public maker registers its tween with the TweenManager, which then drives
 * it every frame.
 */
#include "engine/tween/DOTween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// p is not clamped, so an overshooting ease carries the value past either end.
Vector3 Mix(Vector3 a, Vector3 b, float p) { return a + (b - a) * p; }

/// The end angles moved by whole turns to lie within half a turn of the start.
Vector3 ShortWay(Vector3 from, Vector3 to) {
    // fmod keeps the sign of the difference and leaves it within one turn, so a single correction
    // is enough. From 350 to 10 the difference is -340, which becomes +20, and the result is 370.
    // The goal may thus lie outside 0-360, which lets Mix run straight from 350 to 370.
    auto near = [](float a, float b) {
        float d = std::fmod(b - a, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
        return a + d;
    };
    return {near(from.x, to.x), near(from.y, to.y), near(from.z, to.z)};
}

enum class Space { World, Local };

// `end` turns the position read at the start into the goal. It is called on the first render, not
// when the tween is made, so a tween that waits in a delay or a sequence starts from wherever the
// object is by then. The result is not registered here; the callers do that.
std::shared_ptr<Tweener> MoveTween(GameObject* target, Space space, std::function<Vector3(Vector3 start)> end, float duration) {
    Ref<GameObject> ref(target);
    auto start = std::make_shared<Vector3>();
    auto goal = std::make_shared<Vector3>();
    auto t = std::make_shared<Tweener>(
        duration,
        [ref, start, goal, space, end] {
            if (GameObject* g = ref.Get()) {
                *start = space == Space::World ? g->transform().Position() : g->transform().LocalPosition();
                *goal = end(*start);
            }
        },
        [ref, start, goal, space](float p) {
            if (GameObject* g = ref.Get()) {
                const Vector3 v = Mix(*start, *goal, p);
                if (space == Space::World) {
                    g->transform().SetPosition(v);
                } else {
                    g->transform().SetLocalPosition(v);
                }
            }
        });
    // The target lets the tween be found by Kill and end when the object is destroyed.
    t->SetTarget(target);
    return t;
}

// Like MoveTween, but the goal is the set of angles equal to toEuler that lies nearest to the
// start on each axis.
std::shared_ptr<Tweener> RotateTween(GameObject* target, Space space, Vector3 toEuler, float duration) {
    Ref<GameObject> ref(target);
    auto start = std::make_shared<Vector3>();
    auto goal = std::make_shared<Vector3>();
    auto t = std::make_shared<Tweener>(
        duration,
        [ref, start, goal, space, toEuler] {
            if (GameObject* g = ref.Get()) {
                *start = space == Space::World ? g->transform().EulerAngles() : g->transform().LocalEulerAngles();
                *goal = ShortWay(*start, toEuler);
            }
        },
        [ref, start, goal, space](float p) {
            if (GameObject* g = ref.Get()) {
                // The angles are mixed axis by axis and only then made into a quaternion, so the
                // turn follows the Euler angles and not the single shortest arc between two
                // orientations.
                const Quaternion q = Quaternion::Euler(Mix(*start, *goal, p));
                if (space == Space::World) {
                    g->transform().SetRotation(q);
                } else {
                    g->transform().SetLocalRotation(q);
                }
            }
        });
    t->SetTarget(target);
    return t;
}

} // namespace

void DOTween::Register(const std::shared_ptr<Tween>& tween) {
    // Creates the manager on first use. Without a runtime there is none, and the tween is returned
    // unregistered.
    if (TweenManager* m = TweenManager::Get(true)) m->Add(tween);
}

std::shared_ptr<engine::Sequence> DOTween::Sequence() {
    auto s = std::make_shared<engine::Sequence>();
    Register(s);
    return s;
}

// The getter is read on the first render; with no getter the start is 0. From 2 to 10 at progress
// 0.25 the setter receives 2 + 8 * 0.25 = 4. No target is set, so Kill by object does not find
// this tween unless the caller sets one.
std::shared_ptr<Tweener> DOTween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    auto start = std::make_shared<float>(0.0f);
    auto t = std::make_shared<Tweener>(
        duration, [getter, start] { *start = getter ? getter() : 0.0f; },
        [setter, start, endValue](float p) {
            if (setter) setter(*start + (endValue - *start) * p);
        });
    Register(t);
    return t;
}

std::shared_ptr<Tweener> DOTween::DOMove(GameObject* target, Vector3 to, float duration) {
    auto t = MoveTween(target, Space::World, [to](Vector3) { return to; }, duration);
    Register(t);
    return t;
}
std::shared_ptr<Tweener> DOTween::DOMoveX(GameObject* target, float to, float duration) {
    // Every render writes all three axes, with y and z held at what they were when the tween
    // began.
    auto t = MoveTween(target, Space::World, [to](Vector3 s) { return Vector3{to, s.y, s.z}; }, duration);
    Register(t);
    return t;
}
std::shared_ptr<Tweener> DOTween::DOMoveY(GameObject* target, float to, float duration) {
    auto t = MoveTween(target, Space::World, [to](Vector3 s) { return Vector3{s.x, to, s.z}; }, duration);
    Register(t);
    return t;
}
std::shared_ptr<Tweener> DOTween::DOLocalMove(GameObject* target, Vector3 to, float duration) {
    auto t = MoveTween(target, Space::Local, [to](Vector3) { return to; }, duration);
    Register(t);
    return t;
}
std::shared_ptr<Tweener> DOTween::DOLocalMoveX(GameObject* target, float to, float duration) {
    auto t = MoveTween(target, Space::Local, [to](Vector3 s) { return Vector3{to, s.y, s.z}; }, duration);
    Register(t);
    return t;
}
std::shared_ptr<Tweener> DOTween::DOLocalMoveY(GameObject* target, float to, float duration) {
    auto t = MoveTween(target, Space::Local, [to](Vector3 s) { return Vector3{s.x, to, s.z}; }, duration);
    Register(t);
    return t;
}
std::shared_ptr<Tweener> DOTween::DORotate(GameObject* target, Vector3 toEuler, float duration) {
    auto t = RotateTween(target, Space::World, toEuler, duration);
    Register(t);
    return t;
}
std::shared_ptr<Tweener> DOTween::DOLocalRotate(GameObject* target, Vector3 toEuler, float duration) {
    auto t = RotateTween(target, Space::Local, toEuler, duration);
    Register(t);
    return t;
}

// The goal is known up front, so only the start is shared between the closures.
std::shared_ptr<Tweener> DOTween::DOScale(GameObject* target, Vector3 to, float duration) {
    Ref<GameObject> ref(target);
    auto start = std::make_shared<Vector3>();
    auto t = std::make_shared<Tweener>(
        duration,
        [ref, start] {
            if (GameObject* g = ref.Get()) *start = g->transform().LocalScale();
        },
        [ref, start, to](float p) {
            if (GameObject* g = ref.Get()) g->transform().SetLocalScale(Mix(*start, to, p));
        });
    t->SetTarget(target);
    Register(t);
    return t;
}

std::shared_ptr<Tweener> DOTween::DOScale(GameObject* target, float to, float duration) { return DOScale(target, Vector3{to, to, to}, duration); }

int DOTween::Kill(GameObject* target, bool complete) {
    // Passing false keeps a mere query or kill from creating a manager; without one there is
    // nothing to kill and the count is 0.
    TweenManager* m = TweenManager::Get(false);
    return m ? m->Kill(target, complete) : 0;
}

void DOTween::KillAll() {
    if (TweenManager* m = TweenManager::Get(false)) m->KillAll();
}

int DOTween::TotalActive() {
    TweenManager* m = TweenManager::Get(false);
    return m ? m->ActiveCount() : 0;
}

} // namespace engine
