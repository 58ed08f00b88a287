/*
 * Ties an effector's registration in the physics world to its enabled state and lifetime.
 */
#include "engine/physics/Effector2D.h"

#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

Effector2D::~Effector2D() {
    // _world is compared with the current world before it is dereferenced, as it may be gone.
    if (_world && _registered && PhysicsWorld2D::Find() == _world) _world->Forget(this);
}

void Effector2D::OnEnable() {
    if (!_registered) PhysicsWorld2D::Get().RegisterEffector(this);
}

void Effector2D::OnDisable() {
    if (_world && _registered) _world->UnregisterEffector(this);
}

} // namespace engine
