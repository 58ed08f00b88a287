/*
 * Ties a collider component to the physics world. Enabling lists it there and attaches it to a
 * body; disabling undoes both. Changes to shape or trigger state rebuild the fixtures of an
 * attached collider and then deliver the contact events this causes. `_registered` and
 * `_worldIndex` mirror its place in the world's list and must change together with it.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ContactRecorder2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// The world may have gone first, so the stored pointer is compared with the current world before
// it is used.
Collider2D::~Collider2D() {
    if (_world && _registered && PhysicsWorld2D::Find() == _world) _world->Forget(this);
}

// False while OnDisable detaches the collider, whatever the enabled state says at that moment.
bool Collider2D::Accepting() const { return IsActiveAndEnabled() && !_tearingDown; }

void Collider2D::OnEnable() {
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    _world = &world;
    if (!_registered) {
        _registered = true;
        _worldIndex = world._colliders.size();
        world._colliders.push_back(this);
    }
    world.AttachCollider(this);
}

void Collider2D::OnDisable() {
    if (!_world || !_registered) return;
    PhysicsWorld2D& world = *_world;
    _tearingDown = true;
    world.DetachCollider(this);
    const size_t i = _worldIndex;
    auto& list = world._colliders;
    if (i < list.size() && list[i] == this) {
        // Fills the gap with the last entry, so removal takes constant time but does not keep
        // order: taking B from A, B, C, D leaves A, D, C. The moved collider must learn its new
        // index.
        list[i] = list.back();
        list[i]->_worldIndex = i;
        list.pop_back();
    }
    _registered = false;
    _tearingDown = false;
    world.DeliverEvents();  // its contacts end now, while both sides still exist
}

void Collider2D::OnTransformParentChanged() {
    if (!_world || !_registered) return;
    if (_world->FindBodyFor(this) == _attached && _ownerBody) return;  // same body: the pose check will follow
    _world->DetachCollider(this);
    _world->AttachCollider(this);
    _world->DeliverEvents();
}

void Collider2D::MarkShapeDirty() {
    // During a step Box2D locks its world against fixture changes, so then, or without a body,
    // only this flag records the change.
    _shapeDirty = true;
    // Rebuilt at once, so that mass and queries see the new shape before the next step.
    if (_world && _ownerBody && !_world->_stepping) {
        _world->RebuildShapes(this);
        _world->DeliverEvents();
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    _offset = offset;
    MarkShapeDirty();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    // Solid and sensor reports differ: end the old contacts and let new ones begin.
    if (_world && _ownerBody) {
        _world->DestroyFixtures(this);
        _world->CreateFixtures(this);
        if (_attached) _attached->ApplyMass();
        _world->DeliverEvents();
    }
}

void Collider2D::SetDensity(float density) {
    _density = density < 0.0f ? 0.0f : density;
    // Box2D does not update a body's mass when a fixture's density changes, hence the ApplyMass
    // call afterwards.
    for (b2Fixture* f : _fixtures) f->SetDensity(_density);
    if (_attached) _attached->ApplyMass();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    _material = std::move(material);
    if (_world) _world->ApplyMaterial(this);
}

float Collider2D::Friction() const { return _material ? _material->Friction() : PhysicsMaterial2D::DEFAULT_FRICTION; }

float Collider2D::Bounciness() const { return _material ? _material->Bounciness() : PhysicsMaterial2D::DEFAULT_BOUNCINESS; }

bool Collider2D::IsTouching(const Collider2D* other) const {
    if (!_world || !other) return false;
    return _world->_recorder->Find(this, other) != nullptr;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    const b2Vec2 p(worldPoint.x, worldPoint.y);
    for (const b2Fixture* f : _fixtures) {
        if (f->TestPoint(p)) return true;
    }
    return false;
}

Bounds Collider2D::GetBounds() const {
    // Without fixtures the bounds are a point at the object's position.
    if (_fixtures.empty()) return {transform().Position(), {}};
    b2AABB box;
    bool first = true;
    for (const b2Fixture* f : _fixtures) {
        const b2Shape* shape = f->GetShape();
        // A chain shape has one child per edge, so all children are merged. Boxes are computed
        // afresh because a fixture's stored one may be enlarged or stale.
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB part;
            shape->ComputeAABB(&part, f->GetBody()->GetTransform(), child);
            // A new b2AABB holds no defined values, so the first part is copied, not combined.
            if (first) {
                box = part;
                first = false;
            } else {
                box.Combine(part);
            }
        }
    }
    const b2Vec2 c = box.GetCenter(), e = box.GetExtents();
    // Box2D's extents are half widths, so they are doubled into a full size.
    return {{c.x, c.y, transform().Position().z}, {2.0f * e.x, 2.0f * e.y, 0.0f}};
}

} // namespace engine
