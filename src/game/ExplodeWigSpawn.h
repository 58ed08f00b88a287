#pragma once
// Drops exploding decoy wigs at a fixed pace, and the real wig last.
#include "src/game/Spawner.h"

class ExplodeWigSpawn : public Spawner {
public:
    int SpawnNum() const { return _spawnNum; }
    void Awake() override;
    void Spawn() override;
    static void DeclareFields(engine::FieldList<ExplodeWigSpawn>& f);

private:
    float _spawnSpan = 0.0f;
    int _spawnNumMin = 0;
    int _spawnNumMax = 0;
    int _spawnNum = 0;
};
