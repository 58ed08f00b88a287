/*
 * Builds one wig from a prefab each time Spawn() is called, poses and activates it, then hands it
 * to the OnSpawn listeners.
 */
#include "src/game/WigSpawner.h"

#include "engine/core/Runtime.h"
#include "src/core/ResourcesFilePath.h"
#include "src/game/Wig.h"

WIGDROP_COMPONENT(WigSpawner);

WigSpawner::WigSpawner() { OnSpawn.AddPermanent([](Wig*) {}); }

void WigSpawner::DeclareFields(engine::FieldList<WigSpawner>& f) {
    Spawner::DeclareSpawnerFields(f);
    f.Add("_scale", &WigSpawner::_scale)
        .Add("_isFake", &WigSpawner::_isFake)
        .Add("_isLong", &WigSpawner::_isLong)
        .Add("_torque", &WigSpawner::_torque);
}

void WigSpawner::Spawn() {
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::GameObject* object =
        runtime.Instantiate(_isLong ? ResourcesFilePath::PREFAB_LONG_WIG : ResourcesFilePath::PREFAB_WIG, false);
    if (!object) return;
    object->transform().SetPosition(GetSpawnPoint());
    object->transform().SetLocalScale({_scale, _scale, _scale});
    object->transform().SetEulerAngles({0.0f, 0.0f, _angle});
    object->SetActive(true);
    Wig* wig = object->GetComponent<Wig>();
    if (!wig) return;
    // Before Wig::Start has run this just stores the flag, which Start then reads to decide
    // whether to register the wig.
    wig->SetNeedToNotice(!_isFake);
    // Wig keeps this power and applies it again each frame until a piece touches the head.
    if (_torque != 0.0f) wig->AddTorque(_torque);
    OnSpawn.Invoke(wig);
}
