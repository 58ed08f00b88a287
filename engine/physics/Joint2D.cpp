/*
 * Holds the settings shared by the joints and registers them with the physics world. Setters never
 * touch the Box2D joint: they mark this joint and the world dirty, and the joint is rebuilt later.
 */
#include "engine/physics/Joint2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Joint2D::~Joint2D() {
    // Comparing with the current world first keeps a stale _world from being dereferenced.
    if (_world && _registered && PhysicsWorld2D::Find() == _world) _world->Forget(this);
}

Rigidbody2D* Joint2D::ConnectedBody() const { return _connectedBody.Get(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    _connectedBody = body;
    // Tells a null passed here from a reference that went empty later.
    _connectedOnPurpose = body != nullptr;
    MarkDirty(true);
}

void Joint2D::SetAnchor(Vector2 anchor) {
    _anchor = anchor;
    MarkDirty(true);
}

void Joint2D::SetConnectedAnchor(Vector2 anchor) {
    _connectedAnchor = anchor;
    MarkDirty(false);
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    _autoConfigureConnectedAnchor = autoConfigure;
    MarkDirty(autoConfigure);
}

void Joint2D::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    MarkDirty(false);
}

Rigidbody2D* Joint2D::AttachedRigidbody() const { return gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr; }

Vector2 Joint2D::ReactionForce() const {
    if (!_joint) return {};
    // Box2D scales the step's impulse by the inverse step, here 50 per second: an impulse of 0.2
    // N·s reads as 10 N. This assumes steps of 0.02 s.
    const b2Vec2 f = _joint->GetReactionForce(1.0f / 0.02f);
    return {f.x, f.y};
}

void Joint2D::MarkDirty(bool reconfigure) {
    _dirty = true;
    // A pending request survives later calls: SetAnchor followed by SetEnableCollision still
    // re-measures.
    _reconfigure = _reconfigure || reconfigure;
    if (_world) _world->_jointsDirty = true;
}

void Joint2D::OnEnable() {
    // A reference set in content counts as set on purpose.
    if (_connectedBody.Get()) _connectedOnPurpose = true;
    PhysicsWorld2D::Get().RegisterJoint(this);
}

void Joint2D::OnDisable() {
    if (_world && _registered) _world->UnregisterJoint(this);
}

} // namespace engine
