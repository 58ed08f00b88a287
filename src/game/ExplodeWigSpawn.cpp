/*
 * Awake draws a count and each Spawn call uses up one: decoys while more than one is left, the
 * real wig at 1. A count of 3 gives two decoys, then the real wig.
 */
#include "src/game/ExplodeWigSpawn.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "src/core/ResourcesFilePath.h"
#include "src/game/Wig.h"

WIGDROP_COMPONENT(ExplodeWigSpawn);

void ExplodeWigSpawn::DeclareFields(engine::FieldList<ExplodeWigSpawn>& f) {
    Spawner::DeclareSpawnerFields(f);
    f.Add("_spawnSpan", &ExplodeWigSpawn::_spawnSpan)
        .Above(0, engine::FieldRule::MAX_SECONDS)
        .Add("_spawnNumMin", &ExplodeWigSpawn::_spawnNumMin)
        .Range(0, MAX_SPAWN_NUM)
        .Add("_spawnNumMax", &ExplodeWigSpawn::_spawnNumMax)
        .Range(0, MAX_SPAWN_NUM)
        .Check("_spawnNumMax", "must not be below _spawnNumMin",
               [](const ExplodeWigSpawn& s) { return s._spawnNumMax >= s._spawnNumMin; });
}

// The drops keep their own pace from the first one on, so the random first delay is not drawn.
void ExplodeWigSpawn::Awake() {
    _spawnNum = engine::Random::Range(_spawnNumMin, _spawnNumMax);
    _spawnDelay = _spawnSpan;
}

void ExplodeWigSpawn::Spawn() {
    // Without this stop the count would go negative after the real wig and decoys would keep
    // dropping.
    if (_spawnNum == 0) return;
    const bool real = _spawnNum == 1;
    engine::GameObject* object = engine::Runtime::Current().Instantiate(
        real ? ResourcesFilePath::PREFAB_WIG : ResourcesFilePath::PREFAB_EXPLODE_WIG, false);
    if (object) {
        // Set before SetActive, so the wig goes live already in place.
        object->transform().SetPosition(GetSpawnPoint());
        object->transform().SetEulerAngles({0.0f, 0.0f, _angle});
        object->SetActive(true);
        if (real) {
            if (Wig* wig = object->GetComponent<Wig>()) wig->SetNeedToNotice(true);
        }
    }
    // Runs even when no object was made, so a failed drop is skipped, not retried.
    --_spawnNum;
    _spawnDelay = _spawnSpan;
}
