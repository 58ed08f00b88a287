/*
 * Awake draws the number of blocks, and each Spawn releases one, counts down and draws the delay
 * before the next, until the block that carries the wig.
 */
#include "src/game/IceSpawner.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "src/core/ResourcesFilePath.h"
#include "src/gimmicks/Ice.h"

WIGDROP_COMPONENT(IceSpawner);

void IceSpawner::DeclareFields(engine::FieldList<IceSpawner>& f) {
    Spawner::DeclareSpawnerFields(f);
    f.Add("_spawnNumMin", &IceSpawner::_spawnNumMin)
        .Range(0, MAX_SPAWN_NUM)
        .Add("_spawnNumMax", &IceSpawner::_spawnNumMax)
        .Range(0, MAX_SPAWN_NUM)
        .Check("_spawnNumMax", "must not be below _spawnNumMin",
               [](const IceSpawner& s) { return s._spawnNumMax >= s._spawnNumMin; });
}

void IceSpawner::Awake() {
    Spawner::Awake();
    _spawnNum = engine::Random::Range(_spawnNumMin, _spawnNumMax);
}

void IceSpawner::Spawn() {
    engine::GameObject* object = engine::Runtime::Current().Instantiate(ResourcesFilePath::PREFAB_ICE, false);
    // A failed instantiation leaves the count and the delay unchanged, so the wig's turn is not
    // used up.
    if (!object) return;
    // Placed before it is switched on, so whatever runs on activation sees the spawn point.
    object->transform().SetPosition(GetSpawnPoint());
    object->SetActive(true);
    // Tested before the decrement: with a count of 3, the blocks at 3 and 2 lose their wigs and
    // the one at 1 keeps it.
    const bool last = _spawnNum == 1;
    --_spawnNum;
    if (last) return;
    // A count drawn as 0 or less never reaches the last block: every block comes empty.
    if (Ice* ice = object->GetComponent<Ice>()) ice->RemoveWig();
    _spawnDelay = DrawDelay();
}
