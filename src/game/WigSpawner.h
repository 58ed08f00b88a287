#pragma once
// Creates a wig (ordinary or long) with a scale, a tilt and optionally a spin, as a real or a
// decoy wig, and announces each new wig.
#include "engine/core/Event.h"
#include "src/game/Spawner.h"

class Wig;

class WigSpawner : public Spawner {
public:
    WigSpawner();
    engine::Event<Wig*> OnSpawn;
    void Spawn() override;
    static void DeclareFields(engine::FieldList<WigSpawner>& f);

private:
    float _scale = 0.7f;
    bool _isFake = false;
    bool _isLong = false;
    float _torque = 0.0f;
};
