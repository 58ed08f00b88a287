#include "src/game/RegisterWigWhenCollisionSpawner.h"

#include "src/game/RegisterWigWhenCollision.h"
#include "src/game/Wig.h"
#include "src/game/WigSpawner.h"

WIGDROP_COMPONENT(RegisterWigWhenCollisionSpawner);

void RegisterWigWhenCollisionSpawner::Awake() {
    WigSpawner* spawner = gameObject()->GetComponent<WigSpawner>();
    if (!spawner) return;
    // Added while the new wig has not started yet, so it does not register when it starts.
    _spawnSubscription = spawner->OnSpawn.Add([](Wig* wig) {
        if (wig) wig->gameObject()->AddComponent<RegisterWigWhenCollision>();
    });
}
