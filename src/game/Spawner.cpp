/*
 * Runs a countdown that moves only while a game is being played and calls the virtual Spawn() when
 * it runs out. The single float _spawnDelay carries both time and state: exactly zero means idle,
 * and anything else means a spawn is pending.
 */
#include "src/game/Spawner.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/game/GameManager.h"

float Spawner::DrawDelay() const { return engine::Random::Range(_spawnDelayMin, _spawnDelayMax); }

void Spawner::Awake() {
    _spawnDelay = DrawDelay();
    // A zero delay still fires, at the first frame of play.
    if (_spawnDelay == 0.0f) _spawnDelay = -1.0f;
}

void Spawner::Update() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->IsPlayingGame()) return;
    if (_spawnDelay == 0.0f) return;
    _spawnDelay -= engine::Time::DeltaTime();
    if (_spawnDelay > 0.0f) return;
    // Set to idle before Spawn() runs, so without _isLoop a new delay that an override sets there
    // is kept.
    _spawnDelay = 0.0f;
    Spawn();
    if (_isLoop) _spawnDelay = DrawDelay();
}

engine::Vector3 Spawner::GetSpawnPoint() const {
    const engine::Vector3 origin = transform().Position();
    if (_spawnPointList.empty()) {
        const float x = engine::Random::Range(_toleranceMin.x, _toleranceMax.x);
        const float y = engine::Random::Range(_toleranceMin.y, _toleranceMax.y);
        return origin + engine::Vector3{x, y, 0.0f};
    }
    const int index = engine::Random::Range(0, static_cast<int>(_spawnPointList.size()));
    const engine::Vector2 offset = _spawnPointList[static_cast<size_t>(index)];
    return origin + engine::Vector3{offset.x, offset.y, 0.0f};
}
