#pragma once
// Base of the effectors. An effector acts through the colliders of its own object that have
// `usedByEffector` set, on the bodies those colliders touch (surface) or overlap (area). With
// `useColliderMask` only colliders on layers in `colliderMask` are affected; otherwise every
// collider that the layer matrix lets meet the effector's colliders.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

template <class C>
class FieldList;
class Collider2D;
class PhysicsWorld2D;

class Effector2D : public Component {
public:
    ~Effector2D() override;
    template <class C>
    static void DeclareBaseFields(FieldList<C>& f);

    bool UseColliderMask() const { return _useColliderMask; }
    void SetUseColliderMask(bool use) { _useColliderMask = use; }
    /// Bit i: layer i. In content a signed 32-bit integer (-1: every layer).
    uint32_t ColliderMask() const { return static_cast<uint32_t>(_colliderMask); }
    void SetColliderMask(uint32_t mask) { _colliderMask = static_cast<int>(mask); }
    /// Whether the effector acts on a collider on that layer.
    bool AffectsLayer(int layer) const { return !_useColliderMask || ((ColliderMask() >> (layer & 31)) & 1u); }

protected:
    /// One physics step, before the world steps.
    virtual void Apply(PhysicsWorld2D& world, float dt) = 0;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    bool _useColliderMask = false;
    int _colliderMask = -1;
    PhysicsWorld2D* _world = nullptr;
    bool _registered = false;
};

} // namespace engine
