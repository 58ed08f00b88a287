/*
 * Awake switches the listed components and objects off, and Update switches them back on together
 * when the delay has run out. The delay is counted just in frames where the game manager reports a
 * game in play, so time outside play does not use it up.
 */
#include "src/gimmicks/DelayEnable.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "src/game/GameManager.h"

WIGDROP_COMPONENT(DelayEnable);

void DelayEnable::DeclareFields(engine::FieldList<DelayEnable>& f) {
    f.Add("_targetList", &DelayEnable::_targetList)
        .Add("_targetObjectList", &DelayEnable::_targetObjectList)
        .Add("_delay", &DelayEnable::_delay);
}

void DelayEnable::Awake() {
    for (const auto& c : _targetList) {
        if (engine::Component* target = c.Get()) target->SetEnabled(false);
    }
    for (const auto& o : _targetObjectList) {
        if (engine::GameObject* target = o.Get()) target->SetActive(false);
    }
}

void DelayEnable::Update() {
    if (_delay <= 0.0f) return;
    // A stage without a game manager (a test scene) never starts a game: nothing happens.
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->IsPlayingGame()) return;
    _delay -= engine::Time::DeltaTime();
    if (_delay > 0.0f) return;
    // Components come first, so one that sits on a listed object is already enabled when that
    // object becomes active.
    for (const auto& c : _targetList) {
        if (engine::Component* target = c.Get()) target->SetEnabled(true);
    }
    for (const auto& o : _targetObjectList) {
        if (engine::GameObject* target = o.Get()) target->SetActive(true);
    }
}
