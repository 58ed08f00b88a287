#pragma once
// Drops a number of ice blocks at random intervals; only the last one keeps its frozen wig, the
// others come empty so that the player cannot tell which block matters until it is the last.
#include "src/game/Spawner.h"

class IceSpawner : public Spawner {
public:
    int SpawnNum() const { return _spawnNum; }
    void Awake() override;
    void Spawn() override;
    static void DeclareFields(engine::FieldList<IceSpawner>& f);

private:
    int _spawnNumMin = 0;
    int _spawnNumMax = 0;
    int _spawnNum = 0;
};
