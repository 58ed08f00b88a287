#pragma once
// Base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties that body to
// `connectedBody`, or to a fixed world point when none was ever set (or it was cleared on
// purpose). `anchor` is in the object's local units, `connectedAnchor` in the connected
// object's (world coordinates when there is no connected body); both follow world scale. When a
// connected body is removed, the joint goes slack until a new one is set: removing a hair piece
// never pins its neighbour to the air.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

template <class C>
class FieldList;
class PhysicsWorld2D;
class Rigidbody2D;

class Joint2D : public Component {
public:
    ~Joint2D() override;
    template <class C>
    static void DeclareBaseFields(FieldList<C>& f);

    Rigidbody2D* ConnectedBody() const;
    /// Null ties the joint to the world at `connectedAnchor`.
    void SetConnectedBody(Rigidbody2D* body);
    Vector2 Anchor() const { return _anchor; }
    void SetAnchor(Vector2 anchor);
    Vector2 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vector2 anchor);
    /// When set, `connectedAnchor` is taken from where `anchor` lies when the joint is made.
    bool AutoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    /// The body on this joint's object.
    Rigidbody2D* AttachedRigidbody() const;
    /// True while the joint acts in the world.
    bool IsActive() const { return _joint != nullptr; }
    /// Force (N) the joint applied in the last step.
    Vector2 ReactionForce() const;
    b2Joint* Box2DJoint() const { return _joint; }

protected:
    Joint2D() = default;
    explicit Joint2D(bool autoConfigureConnectedAnchor) : _autoConfigureConnectedAnchor(autoConfigureConnectedAnchor) {}

    struct Frame {
        b2Body* bodyA = nullptr;  // the connected body (or the world's ground)
        b2Body* bodyB = nullptr;  // this object's body
        Vector2 localAnchorA;     // in bodyA's frame, world units
        Vector2 localAnchorB;
        Vector2 worldAnchorA;
        Vector2 worldAnchorB;
        bool configure = true;    // anchors (and distances, angles) are to be measured now
    };
    /// Makes the Box2D joint for the frame.
    virtual b2Joint* CreateJoint(b2World& world, const Frame& frame) = 0;
    /// Settings changed: the joint is rebuilt before the next step (re-measuring its anchors,
    /// distance and reference angle when `reconfigure`).
    void MarkDirty(bool reconfigure = false);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class ContactRecorder2D;

    Vector2 _anchor;
    Vector2 _connectedAnchor;
    bool _autoConfigureConnectedAnchor = true;
    bool _enableCollision = false;
    Ref<Rigidbody2D> _connectedBody;
    bool _connectedOnPurpose = false;  // a body was set (the reference may have gone empty since)

    PhysicsWorld2D* _world = nullptr;
    b2Joint* _joint = nullptr;
    bool _dirty = true;
    bool _reconfigure = true;
    bool _registered = false;
    size_t _worldIndex = 0;
};

} // namespace engine
