#pragma once
// Base of the 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its object
// or its parents; with none it is static where its object stands. Offsets and sizes are in the
// object's local units, so they follow the object's world scale (the shape is rebuilt when the
// scale changes). A trigger (sensor) reports enter and exit instead of solid contacts.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Bounds.h"

class b2Body;
class b2Fixture;

namespace engine {

template <class C>
class FieldList;
class PhysicsMaterial2D;
class PhysicsWorld2D;
class Rigidbody2D;
class ShapeBuilder2D;

class Collider2D : public Component {
public:
    /// The largest size, radius or offset content may give a collider, in world units: far past any
    /// stage, and small enough that Box2D's shape and broad-phase arithmetic stays exact.
    static constexpr double MAX_COLLIDER_SIZE = 1e4;
    ~Collider2D() override;
    /// The fields every collider type declares (Collider2DFields.h).
    template <class C>
    static void DeclareBaseFields(FieldList<C>& f);

    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    bool UsedByEffector() const { return _usedByEffector; }
    void SetUsedByEffector(bool used) { _usedByEffector = used; }
    /// Mass per unit area, for bodies with auto mass (and the mass distribution of the others).
    float Density() const { return _density; }
    void SetDensity(float density);

    /// Null: the default friction 0.4 and bounciness 0.
    const std::shared_ptr<PhysicsMaterial2D>& SharedMaterial() const { return _material; }
    /// Takes effect at once, for contacts already touching too.
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    float Friction() const;
    float Bounciness() const;

    /// The body this collider is part of; null when static.
    Rigidbody2D* AttachedRigidbody() const { return _attached; }
    /// True once the collider is in the world (enabled, on an active object).
    bool IsInWorld() const { return !_fixtures.empty(); }
    /// Whether a contact with `other` touches now (solid or sensor).
    bool IsTouching(const Collider2D* other) const;
    bool OverlapPoint(Vector2 worldPoint) const;
    /// The world box around the shapes as the physics world holds them (moved with its body at
    /// each step); size 0 at the object's position while the collider is not in the world.
    Bounds GetBounds() const;
    /// Box2D shapes made for this collider (a capsule or a concave polygon makes several).
    size_t ShapeCount() const { return _fixtures.size(); }
    const std::vector<b2Fixture*>& Box2DFixtures() const { return _fixtures; }

protected:
    /// Describes the shape in the object's local units; the builder maps it into the body.
    virtual void BuildShapes(ShapeBuilder2D& builder) const = 0;
    /// The shape's parameters changed: rebuilt now.
    void MarkShapeDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsWorld2D;
    friend class Rigidbody2D;
    bool Accepting() const;

    Vector2 _offset;
    bool _isTrigger = false;
    bool _usedByEffector = false;
    float _density = 1.0f;
    std::shared_ptr<PhysicsMaterial2D> _material;

    // World bookkeeping.
    PhysicsWorld2D* _world = nullptr;
    Rigidbody2D* _attached = nullptr;
    b2Body* _ownerBody = nullptr;   // the attached body's, or a static body of its own
    bool _ownStatic = false;
    bool _registered = false;
    bool _shapeDirty = false;
    bool _tearingDown = false;
    std::vector<b2Fixture*> _fixtures;
    Vector2 _relPosition;           // pose of the collider's object in the body's frame
    float _relAngle = 0.0f;         // radians
    Vector3 _scale{1, 1, 1};        // world scale the shapes were built for
    int _layer = 0;
    uint64_t _materialRevision = 0;
    size_t _worldIndex = 0;
};

} // namespace engine
