#pragma once
// Base of the spawners of the stage scenes: a timer that fires Spawn() after a random delay
// (once, or again and again) while a game is being played, and the choice of a spawn point.
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Spawner : public engine::Component {
public:
    /// The most things one spawn may make.
    static constexpr double MAX_SPAWN_NUM = 100;
    float SpawnDelay() const { return _spawnDelay; }
    void SetSpawnDelay(float delay) { _spawnDelay = delay; }

    virtual void Spawn() {}
    engine::Vector3 GetSpawnPoint() const;

    void Awake() override;
    void Update() override;

    /// The base's scene-set fields, declared for a derived spawner type.
    template <class T>
    static void DeclareSpawnerFields(engine::FieldList<T>& f) {
        f.Add("_angle", static_cast<float T::*>(&Spawner::_angle))
            .Add("_spawnDelayMin", static_cast<float T::*>(&Spawner::_spawnDelayMin))
            .Range(0, engine::FieldRule::MAX_SECONDS)
            .Add("_spawnDelayMax", static_cast<float T::*>(&Spawner::_spawnDelayMax))
            .Range(0, engine::FieldRule::MAX_SECONDS)
            .Add("_toleranceMin", static_cast<engine::Vector2 T::*>(&Spawner::_toleranceMin))
            .Add("_toleranceMax", static_cast<engine::Vector2 T::*>(&Spawner::_toleranceMax))
            .Add("_spawnPointList", static_cast<std::vector<engine::Vector2> T::*>(&Spawner::_spawnPointList))
            .Add("_isLoop", static_cast<bool T::*>(&Spawner::_isLoop))
            .Check("_spawnDelayMax", "must not be below _spawnDelayMin", [](const T& s) {
                const Spawner& base = s;
                return base._spawnDelayMax >= base._spawnDelayMin;
            });
    }

protected:
    float DrawDelay() const;

    float _angle = 0.0f;
    float _spawnDelayMin = 3.0f;
    float _spawnDelayMax = 5.0f;
    engine::Vector2 _toleranceMin;
    engine::Vector2 _toleranceMax;
    std::vector<engine::Vector2> _spawnPointList;
    bool _isLoop = false;
    float _spawnDelay = 0.0f;
};
