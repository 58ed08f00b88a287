#pragma once
// The 2D physics world: Box2D stepped once per fixed step of the runtime, with the scene kept
// in step with it. Each step:
//   1. the scene goes to Box2D: transforms moved by code move their bodies (and static
//      colliders), changes of world scale rebuild shapes and joint anchors, changed layers are
//      filtered again, joints waiting for a body are made;
//   2. effectors push, kinematic moves are set up, Box2D steps;
//   3. every moved body writes its pose to its object's transform;
//   4. contact reports: begins and ends as they happened, then a stay for every solid pair
//      still touching that began in an earlier step.
// Reports run after Box2D has returned, so hooks may create, destroy, enable, re-parent and set
// velocities freely. Ends caused by a collider or body going away (or being disabled) are
// reported at once, while both sides still exist.
//
// One world per runtime: Get() makes it on first use and the runtime frees it when it ends.
// Gravity, iteration counts and the collision matrix come from settings.json, read once into
// PhysicsSettings2D when the world is made.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"

class b2Body;
class b2World;
struct b2MassData;

namespace engine {

class Collider2D;
class ContactRecorder2D;
class Effector2D;
class Joint2D;
class Rigidbody2D;
struct ContactEvent2D;
struct ContactPair2D;
struct PhysicsSettings2D;

class PhysicsWorld2D final : public Subsystem {
public:
    static constexpr int DEFAULT_VELOCITY_ITERATIONS = 12;  // the same as PhysicsSettings2D's
    static constexpr int DEFAULT_POSITION_ITERATIONS = 6;

    /// The current runtime's world, made (and handed to the runtime) on first use.
    static PhysicsWorld2D& Get();
    /// The current world, or null.
    static PhysicsWorld2D* Find();
    ~PhysicsWorld2D() override;

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);
    int VelocityIterations() const;
    int PositionIterations() const;
    void SetIterations(int velocity, int position);

    void FixedStep(float dt) override;
    /// Shows interpolated poses for the frame (bodies with interpolation).
    void EndOfFrame() override;
    /// Step 1 above on its own (queries between steps call it).
    void SyncTransforms();
    uint64_t StepCount() const;

    /// The first collider (enabled, on `layerMask`) whose shape contains the point.
    Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = 0xFFFFFFFFu);
    /// The layer matrix in force (read from the settings when the world was made).
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);

    b2World& Box2DWorld() { return *_world; }
    size_t BodyCount() const { return _bodies.size(); }
    size_t ColliderCount() const { return _colliders.size(); }
    /// Enabled effectors on active objects (for the physics view).
    const std::vector<Effector2D*>& Effectors() const { return _effectors; }
    /// Solid and sensor pairs of colliders touching now.
    size_t TouchingPairCount() const;

    /// For effectors: the touching contacts of an effector's own colliders (used by effector,
    /// solid or trigger as asked), one per other dynamic body.
    struct EffectorContact {
        Collider2D* own = nullptr;
        Collider2D* other = nullptr;
        b2Body* ownBody = nullptr;
        b2Body* otherBody = nullptr;
        Vector2 point;
        Vector2 normal;  // from the effector's collider towards the other
    };
    const std::vector<EffectorContact>& EffectorContacts(const Effector2D& effector, bool triggers);

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class Effector2D;
    PhysicsWorld2D();

    enum class Report { Enter, Stay, Exit };
    struct PointAB {
        Vector2 point;
        Vector2 normalAB;  // from pair.a's collider towards pair.b's
        float separation = 0.0f;
        float normalImpulse = 0.0f;
        float tangentImpulse = 0.0f;
    };

    // Bodies.
    void CreateBody(Rigidbody2D* rb);
    void DestroyBody(Rigidbody2D* rb);
    // Colliders.
    void AttachCollider(Collider2D* c);
    void DetachCollider(Collider2D* c);
    void CreateFixtures(Collider2D* c);
    void DestroyFixtures(Collider2D* c);
    void RebuildShapes(Collider2D* c);
    void ApplyMaterial(Collider2D* c);
    void MeasureCollider(Collider2D* c, Vector2& relPosition, float& relAngle, Vector3& scale) const;
    Rigidbody2D* FindBodyFor(const Collider2D* c) const;
    /// The mass data the body's switched-off colliders (on active objects) would give it; false
    /// when it has none.
    bool SwitchedOffMass(const Rigidbody2D* rb, b2MassData& out) const;
    // Joints.
    void RegisterJoint(Joint2D* j);
    void UnregisterJoint(Joint2D* j);
    bool BuildJoint(Joint2D* j);
    void DestroyJoint(Joint2D* j);
    void BuildDirtyJoints();
    void MarkJointsOf(const Rigidbody2D* rb);
    // Effectors.
    void RegisterEffector(Effector2D* e);
    void UnregisterEffector(Effector2D* e);
    // Components going away while the runtime ends: forget them without touching others.
    void Forget(Rigidbody2D* rb);
    void Forget(Collider2D* c);
    void Forget(Joint2D* j);
    void Forget(Effector2D* e);

    void Sync();
    void WritePoses();
    void RefreshWriteOrder();
    void WritePose(Rigidbody2D* rb, Vector2 position, float angle);
    void DeliverEvents();
    void DeliverStays();
    void DeliverSolid(Report kind, Collider2D* a, Collider2D* b, Vector2 beginVelocityAB);
    void DeliverTrigger(bool enter, Collider2D* a, Collider2D* b);
    void GatherPoints(Collider2D* a, Collider2D* b);
    void FillCollision(Collider2D* self, Collider2D* other, bool selfIsA, Report kind, Vector2 relAB);
    template <class F>
    void CallOnSide(Collider2D* self, F&& hook);
    void WakeTouching(b2Body* body);
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T* item);

    std::unique_ptr<PhysicsSettings2D> _settings;  // read once, when the world is made
    std::unique_ptr<b2World> _world;
    std::unique_ptr<ContactRecorder2D> _recorder;
    b2Body* _ground = nullptr;
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    std::vector<Joint2D*> _joints;
    std::vector<Effector2D*> _effectors;
    std::vector<Rigidbody2D*> _writeOrder;
    bool _writeOrderDirty = true;
    bool _jointsDirty = false;
    bool _delivering = false;
    bool _stepping = false;
    std::vector<std::function<void()>> _deferred;
    uint64_t _materialRevision = 0;

    // Scratch, reused every step.
    Collision2D _collision;
    std::vector<PointAB> _points;
    std::vector<std::pair<uint64_t, uint64_t>> _stayKeys;
    std::vector<EffectorContact> _effectorContacts;
    struct Move {
        Rigidbody2D* body;
        Vector2 velocity;
        float angularVelocity;
    };
    std::vector<Move> _moves;
};

} // namespace engine
