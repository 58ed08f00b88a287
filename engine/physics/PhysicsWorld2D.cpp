/*
 * Ties scene components to their Box2D objects and keeps both sides consistent as components come
 * and go. A collider joins the nearest accepting body at or above its object, or gets a static
 * body of its own; bodies made or removed later take over or hand back such colliders, and joints
 * wait with a dirty flag until their bodies exist. Box2D forbids structural changes while it
 * steps, so new bodies and fixtures are then queued in _deferred and removals are refused with an
 * error. Components hold raw Box2D pointers and Box2D user data points back at them, so the
 * destroy and forget paths must clear these links.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecorder2D.h"
#include "engine/physics/Effector2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/physics/PhysicsWorld2DPose.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder2D.h"

// The world's bookkeeping: its life, and bodies, colliders, joints and effectors coming and
// going. The step is in PhysicsWorld2DStep.cpp, contact delivery in PhysicsWorld2DContacts.cpp.
namespace engine {
using namespace pose2d;
namespace {
// Does not own the world: the constructor sets it, the destructor clears it, and the runtime holds
// the object itself.
PhysicsWorld2D* g_world = nullptr;

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
} // namespace

static_assert(PhysicsWorld2D::DEFAULT_VELOCITY_ITERATIONS == PhysicsSettings2D::DEFAULT_VELOCITY_ITERATIONS &&
              PhysicsWorld2D::DEFAULT_POSITION_ITERATIONS == PhysicsSettings2D::DEFAULT_POSITION_ITERATIONS);

// Removes in constant time by moving the last item into the gap, so list order is not kept.
// Removing A from [A, B, C] gives [C, B], with C's _worldIndex now 0. When the stored index does
// not lead to the item, it is erased by value and the whole list is renumbered.
template <class T>
void PhysicsWorld2D::SwapRemove(std::vector<T*>& list, T* item) {
    const size_t i = item->_worldIndex;
    if (i < list.size() && list[i] == item) {
        list[i] = list.back();
        list[i]->_worldIndex = i;
        list.pop_back();
    } else {
        std::erase(list, item);
        for (size_t k = 0; k < list.size(); ++k) list[k]->_worldIndex = k;
    }
}

// --- life ----------------------------------------------------------------------------------

PhysicsWorld2D& PhysicsWorld2D::Get() {
    if (g_world) return *g_world;
    Runtime& rt = Runtime::Current();
    auto world = std::unique_ptr<PhysicsWorld2D>(new PhysicsWorld2D());
    PhysicsWorld2D* raw = world.get();
    rt.AdoptSubsystem(std::move(world));
    return *raw;
}

PhysicsWorld2D* PhysicsWorld2D::Find() { return g_world; }

// The initialisers depend on declaration order in the class: _settings comes before _world, whose
// gravity is taken from it.
PhysicsWorld2D::PhysicsWorld2D()
    : _settings(std::make_unique<PhysicsSettings2D>(PhysicsSettings2D::Read(Runtime::Current().GetSettings()))),
      _world(std::make_unique<b2World>(b2Vec2(_settings->gravity.x, _settings->gravity.y))),
      _recorder(std::make_unique<ContactRecorder2D>()) {
    g_world = this;
    _recorder->layerMasks = _settings->layerMasks;
    _world->SetContactListener(_recorder.get());
    _world->SetContactFilter(_recorder.get());
    _world->SetDestructionListener(_recorder.get());
    // A default body definition is static, at the origin and unrotated. Joints without a connected
    // body hang on this one, and BuildJoint relies on its local and world coordinates being the
    // same.
    b2BodyDef ground;
    _ground = _world->CreateBody(&ground);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Components are gone by now (the runtime frees its subsystems last); Box2D frees the rest.
    _recorder->quiet = true;
    for (Rigidbody2D* rb : _bodies) rb->_world = nullptr;
    for (Collider2D* c : _colliders) c->_world = nullptr;
    for (Joint2D* j : _joints) j->_world = nullptr;
    for (Effector2D* e : _effectors) e->_world = nullptr;
    // Freed by hand while the recorder still exists. Left to the members' own destruction, which
    // runs in reverse order, the recorder would go first while the b2World still pointed to it as
    // listener and filter.
    _world.reset();
    if (g_world == this) g_world = nullptr;
}

Vector2 PhysicsWorld2D::Gravity() const {
    const b2Vec2 g = _world->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld2D::SetGravity(Vector2 gravity) { _world->SetGravity(b2Vec2(gravity.x, gravity.y)); }

int PhysicsWorld2D::VelocityIterations() const { return _settings->velocityIterations; }
int PhysicsWorld2D::PositionIterations() const { return _settings->positionIterations; }

void PhysicsWorld2D::SetIterations(int velocity, int position) {
    _settings->velocityIterations = std::max(1, velocity);
    _settings->positionIterations = std::max(1, position);
}

uint64_t PhysicsWorld2D::StepCount() const { return _recorder->step; }

size_t PhysicsWorld2D::TouchingPairCount() const { return _recorder->pairs.size(); }

// Layer numbers wrap at 32, so 33 is looked up as 1 and the index and shift stay in range.
bool PhysicsWorld2D::LayersCollide(int a, int b) const { return (_recorder->layerMasks[static_cast<size_t>(a & 31)] >> (b & 31)) & 1u; }

// Writes both halves of the matrix so that it stays symmetric: for layers 3 and 5, bit 5 of entry
// 3 and bit 3 of entry 5. Existing contacts keep their earlier filter decision until they are
// flagged, hence the Refilter of all fixtures; Box2D acts on it in a later step.
void PhysicsWorld2D::SetLayersCollide(int a, int b, bool collide) {
    auto& m = _recorder->layerMasks;
    const uint32_t bitB = 1u << (b & 31);
    const uint32_t bitA = 1u << (a & 31);
    if (collide) {
        m[static_cast<size_t>(a & 31)] |= bitB;
        m[static_cast<size_t>(b & 31)] |= bitA;
    } else {
        m[static_cast<size_t>(a & 31)] &= ~bitB;
        m[static_cast<size_t>(b & 31)] &= ~bitA;
    }
    for (Collider2D* c : _colliders) {
        for (b2Fixture* f : c->_fixtures) f->Refilter();
    }
}

// --- bodies --------------------------------------------------------------------------------

void PhysicsWorld2D::CreateBody(Rigidbody2D* rb) {
    if (rb->_body) return;
    if (_world->IsLocked()) {
        // The queued call holds a Ref and tests it again when run, because the component may be
        // destroyed or switched off before the queue is worked through.
        Ref<Rigidbody2D> ref(rb);
        _deferred.push_back([this, ref] {
            if (Rigidbody2D* r = ref.Get(); r && r->Accepting()) CreateBody(r);
        });
        return;
    }
    Transform& t = rb->transform();
    const Vector3 p = t.Position();
    const float angle = ZAngle(t.Rotation());
    b2BodyDef def;
    def.type = ToBox2D(rb->_bodyType);
    def.position.Set(p.x, p.y);
    def.angle = angle;
    def.linearVelocity.Set(rb->_velocity.x, rb->_velocity.y);
    // Components keep angular velocity in degrees per second and Box2D wants radians; DestroyBody
    // converts back the other way.
    def.angularVelocity = rb->_angularVelocity * Mathf::DEG2RAD;
    def.linearDamping = rb->_linearDrag;
    def.angularDamping = rb->_angularDrag;
    def.gravityScale = rb->_gravityScale;
    def.fixedRotation = rb->_freezeRotation;
    def.bullet = rb->_collisionDetection == CollisionDetectionMode2D::Continuous;
    def.enabled = rb->_simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->_body = _world->CreateBody(&def);
    rb->_world = this;
    rb->_frozenPosition = {p.x, p.y};
    rb->_writtenPosition = {p.x, p.y};
    rb->_writtenAngle = angle;
    rb->_lastScale = t.LossyScale();
    rb->_depth = TransformDepth(t);
    rb->_worldIndex = _bodies.size();
    _bodies.push_back(rb);
    _writeOrderDirty = true;

    // Colliders of this subtree that were static or part of a body further up now join it.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>()) {
        // A collider with a nearer body of its own stays there, which the FindBodyFor test
        // settles. The detach has to come first, since AttachCollider returns at once for a
        // collider that still has an owner body.
        if (!c->_registered || c->_attached == rb || !c->Accepting()) continue;
        if (FindBodyFor(c) != rb) continue;
        DetachCollider(c);
        AttachCollider(c);
    }
    // Mass is applied after the colliders have joined, and joints are built once _body is set, as
    // BuildJoint would otherwise put them off. Events come last, so hooks meet a finished body;
    // the detaching above may have ended contacts.
    rb->ApplyMass();
    MarkJointsOf(rb);
    BuildDirtyJoints();
    DeliverEvents();
}

// Takes the body out of Box2D but keeps what is needed to make it again: the velocities are copied
// back into the component, where CreateBody picks them up. Does nothing when there is no body.
void PhysicsWorld2D::DestroyBody(Rigidbody2D* rb) {
    if (!rb->_body) return;
    if (_world->IsLocked()) {
        Log::Error("a body cannot be removed while Box2D steps");
        return;
    }
    // Keeps DetachCollider from recomputing the mass after each collider of a body that is about
    // to vanish.
    rb->_tearingDown = true;
    const b2Vec2 v = rb->_body->GetLinearVelocity();
    rb->_velocity = {v.x, v.y};
    rb->_angularVelocity = rb->_body->GetAngularVelocity() * Mathf::RAD2DEG;
    // A copy, because DetachCollider erases from rb->_colliders during the loop, and because the
    // list is needed again once the body is gone.
    const std::vector<Collider2D*> colliders = rb->_colliders;
    for (Collider2D* c : colliders) DetachCollider(c);
    // Destroying a body also destroys the Box2D joints on it, so the components are marked here
    // for a new attempt by BuildDirtyJoints.
    MarkJointsOf(rb);
    _world->DestroyBody(rb->_body);  // its joints say goodbye through the recorder
    rb->_body = nullptr;
    rb->_colliders.clear();
    SwapRemove(_bodies, rb);
    std::erase(_writeOrder, rb);
    _writeOrderDirty = true;
    // Colliders that stay in the scene become static or join a body further up.
    for (Collider2D* c : colliders) {
        // If rb itself still accepts, FindBodyFor finds it again without a _body, and
        // AttachCollider leaves the collider to wait for the next CreateBody.
        if (c->_registered && c->Accepting()) AttachCollider(c);
    }
    rb->_tearingDown = false;
    DeliverEvents();
}

// The contact list also holds pairs whose bounding boxes merely overlap, so a dynamic body close
// by can be woken without really touching.
void PhysicsWorld2D::WakeTouching(b2Body* body) {
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
        if (ce->other->GetType() == b2_dynamicBody) ce->other->SetAwake(true);
    }
}

// --- colliders -----------------------------------------------------------------------------

Rigidbody2D* PhysicsWorld2D::FindBodyFor(const Collider2D* c) const {
    // Starts at the collider's own object and climbs, so the nearest body wins. A body that is not
    // accepting is passed over, and the search goes on to one further up.
    for (const Transform* t = &c->transform(); t; t = t->Parent()) {
        for (const auto& comp : t->gameObject()->Components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            if (rb && rb->Accepting()) return rb;
        }
    }
    return nullptr;
}

// Gives the collider's pose in its body's frame by turning the world offset back by the body's
// angle. With the body at (2, 0) turned 90 degrees and the collider at (2, 3), the offset (0, 3)
// becomes (3, 0). The offset stays in world units, as Box2D bodies have no scale. A collider on
// the body's own object, or on a static body of its own, keeps a zero offset.
void PhysicsWorld2D::MeasureCollider(Collider2D* c, Vector2& relPosition, float& relAngle, Vector3& scale) const {
    const Transform& t = c->transform();
    scale = t.LossyScale();
    relPosition = {};
    relAngle = 0.0f;
    if (!c->_attached || c->_attached->gameObject() == c->gameObject()) return;
    const Transform& bt = c->_attached->transform();
    const float bodyAngle = ZAngle(bt.Rotation());
    const Vector3 d = t.Position() - bt.Position();
    const float cs = std::cos(-bodyAngle);
    const float sn = std::sin(-bodyAngle);
    relPosition = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
    relAngle = ZAngle(t.Rotation()) - bodyAngle;
}

// Builds the shapes of the switched-off colliders for measuring alone, without making fixtures,
// and adds up their masses. Colliders with no density add nothing, and a total of zero returns
// false before the division by mass.
bool PhysicsWorld2D::SwitchedOffMass(const Rigidbody2D* rb, b2MassData& out) const {
    out = b2MassData{};
    b2Vec2 weightedCenter = b2Vec2_zero;
    const Transform& bt = rb->transform();
    const float bodyAngle = ZAngle(bt.Rotation());
    const float cs = std::cos(-bodyAngle);
    const float sn = std::sin(-bodyAngle);
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>()) {
        if (c->Accepting() || c->_density <= 0.0f) continue;
        // A collider below another body would be part of that one.
        const Rigidbody2D* owner = nullptr;
        // Unlike FindBodyFor, this counts a Rigidbody2D whether or not it accepts, so a collider
        // under a switched-off nested body is not credited to rb.
        for (const Transform* t = &c->transform(); t && !owner; t = t->Parent()) owner = t->gameObject()->GetComponent<Rigidbody2D>();
        if (owner != rb) continue;
        const Transform& t = c->transform();
        Vector2 relPosition;
        float relAngle = 0.0f;
        if (c->gameObject() != rb->gameObject()) {
            const Vector3 d = t.Position() - bt.Position();
            relPosition = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
            relAngle = ZAngle(t.Rotation()) - bodyAngle;
        }
        const Vector3 scale = t.LossyScale();
        ShapeBuilder2D builder(relPosition, relAngle, {scale.x, scale.y});
        c->BuildShapes(builder);
        for (const ShapeBuilder2D::Shape& shape : builder.Shapes()) {
            b2MassData md;
            shape.Get().ComputeMass(&md, c->_density);
            out.mass += md.mass;
            // Centres are weighted by mass: 1 kg at x = 0 and 3 kg at x = 4 give 12 / 4 = 3.
            // Inertias can simply be added because they all refer to the same origin.
            weightedCenter += md.mass * md.center;
            out.I += md.I;  // about the body's origin
        }
    }
    if (out.mass <= 0.0f) return false;
    out.center = (1.0f / out.mass) * weightedCenter;
    return true;
}

// Calling it for a collider that already has fixtures or an owner body changes nothing, so paths
// that may overlap can both call it.
void PhysicsWorld2D::AttachCollider(Collider2D* c) {
    if (!c->_fixtures.empty() || c->_ownerBody) return;
    if (_world->IsLocked()) {
        Ref<Collider2D> ref(c);
        _deferred.push_back([this, ref] {
            if (Collider2D* cc = ref.Get(); cc && cc->_registered && cc->Accepting()) AttachCollider(cc);
        });
        return;
    }
    Rigidbody2D* rb = FindBodyFor(c);
    c->_world = this;
    c->_attached = nullptr;
    c->_layer = c->gameObject()->Layer();
    // _attached and _ownerBody stay null here, which is what lets the subtree loop in CreateBody
    // pick the collider up later.
    if (rb && !rb->_body) return;  // that body is on its way: it takes its colliders when made
    if (rb) {
        c->_attached = rb;
        c->_ownerBody = rb->_body;
        c->_ownStatic = false;
        rb->_colliders.push_back(c);
    } else {
        const Transform& t = c->transform();
        const Vector3 p = t.Position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = ZAngle(t.Rotation());
        // The static body takes the collider's own pose, so the shapes need no offset from it.
        c->_ownerBody = _world->CreateBody(&def);
        c->_ownStatic = true;
    }
    // Has to follow the choice of body, since MeasureCollider reads _attached and CreateFixtures
    // uses both the measurements and _ownerBody.
    MeasureCollider(c, c->_relPosition, c->_relAngle, c->_scale);
    CreateFixtures(c);
    if (rb) rb->ApplyMass();
}

// Undoes AttachCollider but leaves _registered alone, so that CreateBody and DestroyBody can
// detach a collider and attach it again elsewhere. Fixtures go before the static body that carries
// them, while their pointers are still valid.
void PhysicsWorld2D::DetachCollider(Collider2D* c) {
    if (_world->IsLocked()) {
        Log::Error("a collider cannot be removed while Box2D steps");
        return;
    }
    DestroyFixtures(c);
    if (c->_ownStatic && c->_ownerBody) _world->DestroyBody(c->_ownerBody);
    if (Rigidbody2D* rb = c->_attached) {
        std::erase(rb->_colliders, c);
        if (!rb->_tearingDown) rb->ApplyMass();
    }
    c->_ownerBody = nullptr;
    c->_ownStatic = false;
    c->_attached = nullptr;
}

void PhysicsWorld2D::CreateFixtures(Collider2D* c) {
    ShapeBuilder2D builder(c->_relPosition, c->_relAngle, {c->_scale.x, c->_scale.y});
    c->BuildShapes(builder);
    if (builder.Dropped() > 0) {
        Log::Warning("collider " + c->TypeName() + " on '" + c->gameObject()->Name() + "': " + std::to_string(builder.Dropped()) +
                     " shape(s) too small or malformed were left out");
    }
    for (const ShapeBuilder2D::Shape& s : builder.Shapes()) {
        b2FixtureDef def;
        // Box2D clones the shape in CreateFixture, so the builder's copy may go out of scope
        // afterwards.
        def.shape = &s.Get();
        def.density = c->_density;
        def.friction = c->Friction();
        def.restitution = c->Bounciness();
        def.isSensor = c->_isTrigger;
        // Lets contact and query code get from a fixture back to its collider through ColliderOf.
        def.userData.pointer = reinterpret_cast<uintptr_t>(c);
        c->_fixtures.push_back(c->_ownerBody->CreateFixture(&def));
    }
    c->_shapeDirty = false;
}

void PhysicsWorld2D::DestroyFixtures(Collider2D* c) {
    if (!c->_ownerBody) return;
    for (b2Fixture* f : c->_fixtures) c->_ownerBody->DestroyFixture(f);  // touching contacts end here
    c->_fixtures.clear();
}

// Used when a collider's geometry or scale changes while it stays on the same body. _relPosition,
// _relAngle and _scale must be up to date beforehand, as they are not measured again here.
void PhysicsWorld2D::RebuildShapes(Collider2D* c) {
    if (!c->_ownerBody) return;
    ShapeBuilder2D builder(c->_relPosition, c->_relAngle, {c->_scale.x, c->_scale.y});
    c->BuildShapes(builder);
    auto& shapes = builder.Shapes();
    // In-place change needs the same number of shapes, of the same type at each index, because the
    // casts below rely on it. Two circles becoming a circle and a polygon, or a result without
    // shapes, takes the rebuild path.
    bool same = shapes.size() == c->_fixtures.size() && !shapes.empty();
    for (size_t i = 0; same && i < shapes.size(); ++i) same = c->_fixtures[i]->GetType() == shapes[i].type;
    if (same) {
        // Same kinds of shape: change them in place, so that touching contacts go on (a wig that
        // grows in flight keeps its contacts instead of ending and beginning them every frame).
        for (size_t i = 0; i < shapes.size(); ++i) {
            b2Shape* dst = c->_fixtures[i]->GetShape();
            switch (shapes[i].type) {
                case b2Shape::e_circle: *static_cast<b2CircleShape*>(dst) = shapes[i].circle; break;
                case b2Shape::e_edge: *static_cast<b2EdgeShape*>(dst) = shapes[i].edge; break;
                default: *static_cast<b2PolygonShape*>(dst) = shapes[i].polygon; break;
            }
        }
        b2Body* body = c->_ownerBody;
        body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase boxes
        c->_shapeDirty = false;
    } else {
        DestroyFixtures(c);
        CreateFixtures(c);
    }
    // Box2D derives mass from density times area, so a new shape means new mass even when the
    // density is unchanged.
    if (c->_attached) c->_attached->ApplyMass();
}

void PhysicsWorld2D::ApplyMaterial(Collider2D* c) {
    const float friction = c->Friction();
    const float bounciness = c->Bounciness();
    bool changed = false;
    for (b2Fixture* f : c->_fixtures) {
        // Unchanged values are skipped, which spares the walk over the contacts when a different
        // material caused the call.
        if (f->GetFriction() != friction || f->GetRestitution() != bounciness) {
            f->SetFriction(friction);
            f->SetRestitution(bounciness);
            changed = true;
        }
    }
    if (!changed || !c->_ownerBody) return;
    // Box2D mixes a contact's friction when the contact is made: refresh the touching ones.
    for (b2ContactEdge* ce = c->_ownerBody->GetContactList(); ce; ce = ce->next) {
        b2Contact* k = ce->contact;
        // The list belongs to the whole body, which may carry several colliders; contacts of the
        // others keep their mixed values.
        if (ColliderOf(k->GetFixtureA()) == c || ColliderOf(k->GetFixtureB()) == c) {
            k->ResetFriction();
            k->ResetRestitution();
        }
    }
}

// --- joints --------------------------------------------------------------------------------

void PhysicsWorld2D::RegisterJoint(Joint2D* j) {
    j->_world = this;
    j->_registered = true;
    j->_dirty = true;
    j->_worldIndex = _joints.size();
    _joints.push_back(j);
    // False means a body is missing or Box2D is stepping; the flag then makes BuildDirtyJoints try
    // again.
    if (!BuildJoint(j)) _jointsDirty = true;  // waits for its bodies
}

void PhysicsWorld2D::UnregisterJoint(Joint2D* j) {
    DestroyJoint(j);
    SwapRemove(_joints, j);
    j->_registered = false;
}

void PhysicsWorld2D::DestroyJoint(Joint2D* j) {
    if (!j->_joint) return;
    if (_world->IsLocked()) {
        Log::Error("a joint cannot be removed while Box2D steps");
        return;
    }
    _world->DestroyJoint(j->_joint);
    // Box2D tells the destruction listener about joints that die with a body, not about ones
    // destroyed directly, so the pointer is cleared here.
    j->_joint = nullptr;
}

// Covers both ends: joints on the body's own object and joints elsewhere that connect to it. It
// only marks them; BuildDirtyJoints does the work.
void PhysicsWorld2D::MarkJointsOf(const Rigidbody2D* rb) {
    for (Joint2D* j : _joints) {
        if (j->gameObject() == rb->gameObject() || j->_connectedBody.Get() == rb) {
            j->_dirty = true;
            _jointsDirty = true;
        }
    }
}

void PhysicsWorld2D::BuildDirtyJoints() {
    if (!_jointsDirty) return;
    // Cleared before the loop so that a joint which still cannot be built can set it again for the
    // next call.
    _jointsDirty = false;
    for (size_t i = 0; i < _joints.size(); ++i) {
        if (_joints[i]->_dirty && !BuildJoint(_joints[i])) _jointsDirty = true;
    }
}

// Returns false when the attempt should be repeated and true when the matter is settled, even if
// no Box2D joint was made. The old joint is removed first, so a rebuild never leaves two.
bool PhysicsWorld2D::BuildJoint(Joint2D* j) {
    if (_world->IsLocked()) return false;
    DestroyJoint(j);
    j->_dirty = true;
    Rigidbody2D* own = j->AttachedRigidbody();
    if (!own || !own->_body) return false;
    Rigidbody2D* connected = j->_connectedBody.Get();
    // Without this test a joint whose partner was destroyed would be taken for one without a
    // partner and be pinned to the ground body.
    if (j->_connectedOnPurpose && !connected) {
        j->_dirty = false;  // its body went away: slack until a new one is set
        return true;
    }
    if (connected && !connected->_body) return false;
    if (connected == own) {
        Log::Error("joint on '" + j->gameObject()->Name() + "' is connected to its own body; it does nothing");
        j->_dirty = false;
        return true;
    }

    Joint2D::Frame frame;
    frame.bodyB = own->_body;
    frame.bodyA = connected ? connected->_body : _ground;
    frame.configure = j->_reconfigure;
    const Vector3 scaleB = own->transform().LossyScale();
    // Anchors are stored unscaled while Box2D knows no scale: an anchor of (1, 0) at scale 2 sits
    // at (2, 0) on the body.
    frame.localAnchorB = {j->_anchor.x * scaleB.x, j->_anchor.y * scaleB.y};
    const b2Vec2 wb = frame.bodyB->GetWorldPoint(b2Vec2(frame.localAnchorB.x, frame.localAnchorB.y));
    frame.worldAnchorB = {wb.x, wb.y};
    if (connected) {
        const Vector3 scaleA = connected->transform().LossyScale();
        // The connected anchor is derived only while _reconfigure is set. Later rebuilds, such as
        // after a change of scale, reuse the stored one; deriving it again from the current poses
        // would accept any drift as the new rest position.
        if (j->_autoConfigureConnectedAnchor && frame.configure) {
            const b2Vec2 la = frame.bodyA->GetLocalPoint(wb);
            auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
            // Dividing by the scale gives the stored, unscaled form: a local x of 3 at scale 2 is
            // kept as 1.5 and multiplied back to 3 below. An axis scaled to zero gets 0 instead of
            // a division by zero.
            j->_connectedAnchor = {safeDiv(la.x, scaleA.x), safeDiv(la.y, scaleA.y)};
        }
        frame.localAnchorA = {j->_connectedAnchor.x * scaleA.x, j->_connectedAnchor.y * scaleA.y};
        const b2Vec2 wa = frame.bodyA->GetWorldPoint(b2Vec2(frame.localAnchorA.x, frame.localAnchorA.y));
        frame.worldAnchorA = {wa.x, wa.y};
    } else {
        if (j->_autoConfigureConnectedAnchor && frame.configure) j->_connectedAnchor = frame.worldAnchorB;
        frame.localAnchorA = j->_connectedAnchor;
        frame.worldAnchorA = j->_connectedAnchor;
    }
    j->_joint = j->CreateJoint(*_world, frame);
    if (j->_joint) j->_joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
    j->_reconfigure = false;
    j->_dirty = false;
    return true;
}

// --- effectors -----------------------------------------------------------------------------

void PhysicsWorld2D::RegisterEffector(Effector2D* e) {
    e->_world = this;
    e->_registered = true;
    _effectors.push_back(e);
}

void PhysicsWorld2D::UnregisterEffector(Effector2D* e) {
    // Erasing by value keeps the remaining effectors in their order of registration.
    std::erase(_effectors, e);
    e->_registered = false;
}

// The result is a shared scratch list, valid until the next call for any effector, so a caller
// must finish with it before asking again.
const std::vector<PhysicsWorld2D::EffectorContact>& PhysicsWorld2D::EffectorContacts(const Effector2D& effector, bool triggers) {
    _effectorContacts.clear();
    for (const auto& comp : effector.gameObject()->Components()) {
        auto* c = dynamic_cast<Collider2D*>(comp.get());
        if (!c || !c->_usedByEffector || c->_isTrigger != triggers || !c->_ownerBody || c->_fixtures.empty()) continue;
        for (b2ContactEdge* ce = c->_ownerBody->GetContactList(); ce; ce = ce->next) {
            b2Contact* k = ce->contact;
            if (!k->IsTouching() || !k->IsEnabled()) continue;
            b2Fixture* ownF = k->GetFixtureA();
            b2Fixture* otherF = k->GetFixtureB();
            float sign = 1.0f;
            // Box2D's normal points from fixture A to fixture B. When the effector's collider is
            // B, the fixtures are swapped and the sign flips the normal, so (0, 1) becomes (0,
            // -1). If neither fixture is c, the contact belongs to another collider on the same
            // body.
            if (ColliderOf(ownF) != c) {
                std::swap(ownF, otherF);
                sign = -1.0f;
                if (ColliderOf(ownF) != c) continue;
            }
            Collider2D* other = ColliderOf(otherF);
            b2Body* ob = otherF->GetBody();
            if (!other || ob->GetType() != b2_dynamicBody) continue;
            if (!effector.AffectsLayer(other->gameObject()->Layer())) continue;
            bool seen = false;
            // A body touching with several fixtures, or touching several of the effector's
            // colliders, is entered once, with the first contact found, so it is not pushed twice.
            for (const EffectorContact& e : _effectorContacts) seen = seen || e.otherBody == ob;
            if (seen) continue;
            EffectorContact ec;
            ec.own = c;
            ec.other = other;
            ec.ownBody = c->_ownerBody;
            ec.otherBody = ob;
            if (!triggers) {
                // A trigger touches without contact points, and Box2D then leaves the world
                // manifold unwritten: there is no surface to push along, only stack garbage.
                const int n = k->GetManifold()->pointCount;
                if (n == 0) continue;
                b2WorldManifold wm;
                k->GetWorldManifold(&wm);
                b2Vec2 p(0, 0);
                // Averages the contact points into one: two points at x = 1 and x = 3 give a push
                // at x = 2.
                for (int i = 0; i < n; ++i) p += wm.points[i];
                p *= 1.0f / static_cast<float>(n);
                ec.point = {p.x, p.y};
                ec.normal = {wm.normal.x * sign, wm.normal.y * sign};
            } else {
                // With no contact point to use, the other body's centre of mass stands in, and the
                // normal keeps its default.
                const b2Vec2 p = ob->GetWorldCenter();
                ec.point = {p.x, p.y};
            }
            _effectorContacts.push_back(ec);
        }
    }
    return _effectorContacts;
}

// --- forgetting (the runtime ends) ---------------------------------------------------------

void PhysicsWorld2D::Forget(Rigidbody2D* rb) {
    // The Box2D body stays until the world is freed, so its link back is cleared before the
    // component disappears. _moves holds raw body pointers and is emptied for the same reason.
    if (rb->_body) rb->_body->GetUserData().pointer = 0;
    rb->_body = nullptr;
    SwapRemove(_bodies, rb);
    std::erase(_writeOrder, rb);
    _moves.clear();
}

void PhysicsWorld2D::Forget(Collider2D* c) {
    // The fixtures live on without a collider, which is why code using ColliderOf, such as
    // OverlapPoint, tests for null.
    for (b2Fixture* f : c->_fixtures) f->GetUserData().pointer = 0;
    c->_fixtures.clear();
    if (c->_registered) SwapRemove(_colliders, c);
    c->_registered = false;
}

void PhysicsWorld2D::Forget(Joint2D* j) {
    if (j->_joint) j->_joint->GetUserData().pointer = 0;
    j->_joint = nullptr;
    if (j->_registered) SwapRemove(_joints, j);
    j->_registered = false;
}

void PhysicsWorld2D::Forget(Effector2D* e) {
    std::erase(_effectors, e);
    e->_registered = false;
}

// --- queries -------------------------------------------------------------------------------

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
    // Brings transforms changed since the last step into Box2D first, so the answer matches the
    // scene as it is now.
    Sync();
    struct Query : b2QueryCallback {
        b2Vec2 p;
        uint32_t mask = 0;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // Returning true continues the query and false ends it. The box search merely finds
            // candidates; TestPoint decides. Edge shapes have no inside and never pass it. With
            // overlapping colliders the result follows Box2D's tree order, not any drawing order.
            if (!c || !((mask >> (c->gameObject()->Layer() & 31)) & 1u) || !f->TestPoint(p)) return true;
            found = c;
            return false;
        }
    } q;
    q.p.Set(point.x, point.y);
    q.mask = layerMask;
    b2AABB box;
    // A box of 0.0002 units a side around the point, just enough for the broad phase to find
    // shapes there.
    box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
    _world->QueryAABB(&q, box);
    return q.found;
}

} // namespace engine
