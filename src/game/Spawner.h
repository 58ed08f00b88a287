#pragma once
// Base of the spawners of the stage scenes: a timer that fires Spawn() after a random delay
// (once, or again and again) while a game is being played, and the choice of a spawn point.
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Spawner : public engine::Component {
public:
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
            .Add("_spawnDelayMax", static_cast<float T::*>(&Spawner::_spawnDelayMax))
            .Add("_toleranceMin", static_cast<engine::Vector2 T::*>(&Spawner::_toleranceMin))
            .Add("_toleranceMax", static_cast<engine::Vector2 T::*>(&Spawner::_toleranceMax))
            .Add("_spawnPointList", static_cast<std::vector<engine::Vector2> T::*>(&Spawner::_spawnPointList))
            .Add("_isLoop", static_cast<bool T::*>(&Spawner::_isLoop));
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
