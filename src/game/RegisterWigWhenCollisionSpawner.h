#pragma once
// Next to a WigSpawner: every wig it makes registers with the game manager only when it first
// touches the head.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

class RegisterWigWhenCollisionSpawner : public engine::Component {
public:
    void Awake() override;

private:
    engine::Subscription _spawnSubscription;
};
