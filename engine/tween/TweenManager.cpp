/*
 * Keeps the list of registered tweens and moves each one forward once per frame by the scaled or
 * unscaled frame time. Get finds the manager through a service and can create it on its own
 * object. Kills only set a flag on the tween; Update removes the flagged ones at its end, so the
 * list may hold dead entries in between and the other methods filter them out.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {
struct TweenState final : Service {
    Ref<TweenManager> manager;
};
Ref<TweenManager>& Manager() { return Services::Get<TweenState>().manager; }
} // namespace

TweenManager::~TweenManager() {
    // Sets the flag directly instead of calling Kill, so no user callbacks run during destruction.
    for (auto& t : _tweens) t->_killed = true;
}

TweenManager* TweenManager::Get(bool create) {
    // A manager already marked for destruction counts as gone, so tweens are not added to one
    // about to disappear.
    if (TweenManager* m = Manager().Get(); m && !m->IsMarkedForDestroy()) return m;
    if (!create || !Runtime::Exists()) return nullptr;
    Runtime& rt = Runtime::Current();
    GameObject* host = rt.CreateObject("[Tweens]");
    rt.DontDestroyOnLoad(host);
    Manager() = host->AddComponent<TweenManager>();
    return Manager().Get();
}

// The shared pointer keeps the tween playing even if the caller drops its handle.
void TweenManager::Add(const std::shared_ptr<Tween>& tween) { _tweens.push_back(tween); }

void TweenManager::Update() {
    const int64_t frame = Time::FrameCount();
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Callbacks may make or kill tweens: walk a copy, tidy up afterwards.
    const std::vector<std::shared_ptr<Tween>> playing = _tweens;
    for (const auto& t : playing) {
        if (t->_killed || t->_inSequence || t->_createdFrame == frame) continue;
        // Checked here as well as in GotoTime, because Advance returns early for paused and
        // completed tweens and would not notice the loss.
        if (t->AnyTargetLost()) {
            t->Kill();
            continue;
        }
        t->Advance(t->_unscaled ? unscaled : scaled);
    }
    std::erase_if(_tweens, [](const std::shared_ptr<Tween>& t) { return t->_killed || t->_inSequence; });
}

// A null target matches nothing, so tweens without a target are not hit by it. The copy keeps the
// walk valid if a kill callback makes new tweens.
int TweenManager::Kill(const GameObject* target, bool complete) {
    int n = 0;
    const std::vector<std::shared_ptr<Tween>> all = _tweens;
    for (const auto& t : all) {
        if (!t->_killed && target && t->Target() == target) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

// Tweens are not brought to their end, and any made by a kill callback are not in the copy and
// live on.
void TweenManager::KillAll() {
    const std::vector<std::shared_ptr<Tween>> all = _tweens;
    for (const auto& t : all) t->Kill();
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                          [](const std::shared_ptr<Tween>& t) { return !t->_killed && !t->_inSequence; }));
}

} // namespace engine
