/*
 * Hides its children in Awake and keeps them as templates, then throws a copy of a random one each
 * time the span runs out. The start delay and the span are counted one after the other, and
 * neither depends on a game being played; only the sound does.
 */
#include "src/game/VariousSpawner.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/audio/SEManager.h"
#include "src/core/AudioName.h"
#include "src/game/GameManager.h"

WIGDROP_COMPONENT(VariousSpawner);

void VariousSpawner::DeclareFields(engine::FieldList<VariousSpawner>& f) {
    f.Add("_delay", &VariousSpawner::_delay).Range(0, engine::FieldRule::MAX_SECONDS).Add("_spawnSpan", &VariousSpawner::_spawnSpan).Above(0, engine::FieldRule::MAX_SECONDS);
}

void VariousSpawner::Awake() {
    _objectList.clear();
    for (engine::Transform* child : transform().Children()) _objectList.emplace_back(child->gameObject());
    for (const auto& ref : _objectList) ref->SetActive(false);
    // Starts full, so with a delay of 1 s and a span of 2 s the first throw comes after about 3 s.
    _spawnLimit = _spawnSpan;
}

void VariousSpawner::Update() {
    const float dt = engine::Time::DeltaTime();
    _delay -= dt;
    if (_delay > 0.0f) return;
    _spawnLimit -= dt;
    if (_spawnLimit > 0.0f) return;
    // Refilled rather than topped up: the overshoot is dropped, and one long frame makes a single
    // throw.
    _spawnLimit = _spawnSpan;
    Throw();
}

void VariousSpawner::Throw() {
    if (_objectList.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(_objectList.size()));
    engine::GameObject* original = _objectList[static_cast<size_t>(index)].Get();
    if (original) {
        engine::Runtime& runtime = engine::Runtime::Current();
        engine::GameObject* copy = runtime.Instantiate(original, nullptr);
        if (copy) {
            copy->transform().SetPosition(transform().Position());
            copy->SetActive(true);
            if (engine::Rigidbody2D* body = copy->GetComponent<engine::Rigidbody2D>()) {
                body->AddTorque(engine::Random::Range(-200.0f, 200.0f));
                const float x = engine::Random::Range(-200.0f, 200.0f);
                const float y = engine::Random::Range(-500.0f, 0.0f);
                body->AddForce({x, y});
            }
            runtime.Destroy(copy, THROW_LIFETIME);
        }
    }
    GameManager* gm = GameManager::Instance();
    // Sounds on every other throw, at counts 0, 2, 4. The count also rises when no copy could be
    // made, but not when the list is empty.
    if (_spawnNum % 2 == 0 && gm && gm->IsPlayingGame()) {
        if (SEManager* se = SEManager::Instance()) se->PlaySE(AudioName::SE_FALL, 0.0f, 1.0f, 1.0f);
    }
    ++_spawnNum;
}
