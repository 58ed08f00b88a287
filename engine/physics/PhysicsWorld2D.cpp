#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/content/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecorder2D.h"
#include "engine/physics/Effector2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder2D.h"

namespace engine {
namespace {
PhysicsWorld2D* g_world = nullptr;

constexpr float TWO_PI = 6.28318530718f;
constexpr float POSE_EPSILON = 1e-6f;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

/// Rotation about z in radians (the 2D part of a transform's rotation).
float ZAngle(const Quaternion& q) {
    if (std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f) return 2.0f * std::atan2(q.z, q.w);
    return q.EulerAngles().z * Mathf::DEG2RAD;
}

/// `target` moved by whole turns to lie within half a turn of `current`: Box2D keeps angles
/// unwrapped, and joint limits depend on that.
float Unwrap(float target, float current) { return current + std::remainder(target - current, TWO_PI); }

Quaternion ZRotation(float radians) { return Quaternion{0.0f, 0.0f, std::sin(radians * 0.5f), std::cos(radians * 0.5f)}; }

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

int TransformDepth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
    return d;
}

bool Near(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) <= POSE_EPSILON && std::fabs(a.y - b.y) <= POSE_EPSILON; }
bool Near(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) <= POSE_EPSILON && std::fabs(a.y - b.y) <= POSE_EPSILON && std::fabs(a.z - b.z) <= POSE_EPSILON;
}

} // namespace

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

PhysicsWorld2D::PhysicsWorld2D() : _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), _recorder(std::make_unique<ContactRecorder2D>()) {
    g_world = this;
    const Settings& settings = Runtime::Current().GetSettings();
    for (int i = 0; i < 32; ++i) _recorder->layerMasks[static_cast<size_t>(i)] = settings.CollisionMask(i);
    const nlohmann::json& raw = settings.Raw();
    if (raw.is_object() && raw.contains("physics") && raw["physics"].is_object()) {
        const nlohmann::json& p = raw["physics"];
        if (p.contains("gravity") && p["gravity"].is_array() && p["gravity"].size() == 2 && p["gravity"][0].is_number() &&
            p["gravity"][1].is_number()) {
            _world->SetGravity(b2Vec2(p["gravity"][0].get<float>(), p["gravity"][1].get<float>()));
        }
        if (p.contains("fixedStep") && p["fixedStep"].is_number() && std::fabs(p["fixedStep"].get<float>() - Time::FIXED_DELTA) > 1e-6f) {
            Log::Warning("settings: physics.fixedStep is fixed at 0.02 s by the runtime; the value given is not used");
        }
        if (p.contains("velocityIterations") && p["velocityIterations"].is_number_integer())
            _velocityIterations = std::max(1, p["velocityIterations"].get<int>());
        if (p.contains("positionIterations") && p["positionIterations"].is_number_integer())
            _positionIterations = std::max(1, p["positionIterations"].get<int>());
    }
    _world->SetContactListener(_recorder.get());
    _world->SetContactFilter(_recorder.get());
    _world->SetDestructionListener(_recorder.get());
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
    _world.reset();
    if (g_world == this) g_world = nullptr;
}

Vector2 PhysicsWorld2D::Gravity() const {
    const b2Vec2 g = _world->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld2D::SetGravity(Vector2 gravity) { _world->SetGravity(b2Vec2(gravity.x, gravity.y)); }

void PhysicsWorld2D::SetIterations(int velocity, int position) {
    _velocityIterations = std::max(1, velocity);
    _positionIterations = std::max(1, position);
}

uint64_t PhysicsWorld2D::StepCount() const { return _recorder->step; }

size_t PhysicsWorld2D::TouchingPairCount() const { return _recorder->pairs.size(); }

bool PhysicsWorld2D::LayersCollide(int a, int b) const { return (_recorder->layerMasks[static_cast<size_t>(a & 31)] >> (b & 31)) & 1u; }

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
        if (!c->_registered || c->_attached == rb || !c->Accepting()) continue;
        if (FindBodyFor(c) != rb) continue;
        DetachCollider(c);
        AttachCollider(c);
    }
    rb->ApplyMass();
    MarkJointsOf(rb);
    BuildDirtyJoints();
    DeliverEvents();
}

void PhysicsWorld2D::DestroyBody(Rigidbody2D* rb) {
    if (!rb->_body) return;
    if (_world->IsLocked()) {
        Log::Error("a body cannot be removed while Box2D steps");
        return;
    }
    rb->_tearingDown = true;
    const b2Vec2 v = rb->_body->GetLinearVelocity();
    rb->_velocity = {v.x, v.y};
    rb->_angularVelocity = rb->_body->GetAngularVelocity() * Mathf::RAD2DEG;
    const std::vector<Collider2D*> colliders = rb->_colliders;
    for (Collider2D* c : colliders) DetachCollider(c);
    MarkJointsOf(rb);
    _world->DestroyBody(rb->_body);  // its joints say goodbye through the recorder
    rb->_body = nullptr;
    rb->_colliders.clear();
    SwapRemove(_bodies, rb);
    std::erase(_writeOrder, rb);
    _writeOrderDirty = true;
    // Colliders that stay in the scene become static or join a body further up.
    for (Collider2D* c : colliders) {
        if (c->_registered && c->Accepting()) AttachCollider(c);
    }
    rb->_tearingDown = false;
    DeliverEvents();
}

void PhysicsWorld2D::WakeTouching(b2Body* body) {
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
        if (ce->other->GetType() == b2_dynamicBody) ce->other->SetAwake(true);
    }
}

// --- colliders -----------------------------------------------------------------------------

Rigidbody2D* PhysicsWorld2D::FindBodyFor(const Collider2D* c) const {
    for (const Transform* t = &c->transform(); t; t = t->Parent()) {
        for (const auto& comp : t->gameObject()->Components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            if (rb && rb->Accepting()) return rb;
        }
    }
    return nullptr;
}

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
            weightedCenter += md.mass * md.center;
            out.I += md.I;  // about the body's origin
        }
    }
    if (out.mass <= 0.0f) return false;
    out.center = (1.0f / out.mass) * weightedCenter;
    return true;
}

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
        c->_ownerBody = _world->CreateBody(&def);
        c->_ownStatic = true;
    }
    MeasureCollider(c, c->_relPosition, c->_relAngle, c->_scale);
    CreateFixtures(c);
    if (rb) rb->ApplyMass();
}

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
        def.shape = &s.Get();
        def.density = c->_density;
        def.friction = c->Friction();
        def.restitution = c->Bounciness();
        def.isSensor = c->_isTrigger;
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

void PhysicsWorld2D::RebuildShapes(Collider2D* c) {
    if (!c->_ownerBody) return;
    ShapeBuilder2D builder(c->_relPosition, c->_relAngle, {c->_scale.x, c->_scale.y});
    c->BuildShapes(builder);
    auto& shapes = builder.Shapes();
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
    if (c->_attached) c->_attached->ApplyMass();
}

void PhysicsWorld2D::ApplyMaterial(Collider2D* c) {
    const float friction = c->Friction();
    const float bounciness = c->Bounciness();
    bool changed = false;
    for (b2Fixture* f : c->_fixtures) {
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
    j->_joint = nullptr;
}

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
    _jointsDirty = false;
    for (size_t i = 0; i < _joints.size(); ++i) {
        if (_joints[i]->_dirty && !BuildJoint(_joints[i])) _jointsDirty = true;
    }
}

bool PhysicsWorld2D::BuildJoint(Joint2D* j) {
    if (_world->IsLocked()) return false;
    DestroyJoint(j);
    j->_dirty = true;
    Rigidbody2D* own = j->AttachedRigidbody();
    if (!own || !own->_body) return false;
    Rigidbody2D* connected = j->_connectedBody.Get();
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
    frame.localAnchorB = {j->_anchor.x * scaleB.x, j->_anchor.y * scaleB.y};
    const b2Vec2 wb = frame.bodyB->GetWorldPoint(b2Vec2(frame.localAnchorB.x, frame.localAnchorB.y));
    frame.worldAnchorB = {wb.x, wb.y};
    if (connected) {
        const Vector3 scaleA = connected->transform().LossyScale();
        if (j->_autoConfigureConnectedAnchor && frame.configure) {
            const b2Vec2 la = frame.bodyA->GetLocalPoint(wb);
            auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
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
    std::erase(_effectors, e);
    e->_registered = false;
}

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
            for (const EffectorContact& e : _effectorContacts) seen = seen || e.otherBody == ob;
            if (seen) continue;
            EffectorContact ec;
            ec.own = c;
            ec.other = other;
            ec.ownBody = c->_ownerBody;
            ec.otherBody = ob;
            if (!triggers) {
                b2WorldManifold wm;
                k->GetWorldManifold(&wm);
                const int n = k->GetManifold()->pointCount;
                b2Vec2 p(0, 0);
                for (int i = 0; i < n; ++i) p += wm.points[i];
                if (n > 0) p *= 1.0f / static_cast<float>(n);
                ec.point = {p.x, p.y};
                ec.normal = {wm.normal.x * sign, wm.normal.y * sign};
            } else {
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
    if (rb->_body) rb->_body->GetUserData().pointer = 0;
    rb->_body = nullptr;
    SwapRemove(_bodies, rb);
    std::erase(_writeOrder, rb);
    _moves.clear();
}

void PhysicsWorld2D::Forget(Collider2D* c) {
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

// --- the step ------------------------------------------------------------------------------

void PhysicsWorld2D::SyncTransforms() { Sync(); }

void PhysicsWorld2D::Sync() {
    if (!_deferred.empty()) {
        auto deferred = std::move(_deferred);
        _deferred.clear();
        for (auto& f : deferred) f();
    }
    const uint64_t revision = PhysicsMaterial2D::GlobalRevision();
    const bool materialsChanged = revision != _materialRevision;
    _materialRevision = revision;

    for (size_t i = 0; i < _colliders.size(); ++i) {
        Collider2D* c = _colliders[i];
        if (!c->_ownerBody) {
            if (c->Accepting()) AttachCollider(c);  // its body never came: static after all
            if (!c->_ownerBody) continue;
        }
        GameObject* go = c->gameObject();
        if (c->_layer != go->Layer()) {
            c->_layer = go->Layer();
            for (b2Fixture* f : c->_fixtures) f->Refilter();
        }
        if (materialsChanged) ApplyMaterial(c);
        Transform& t = go->transform();
        if (t.hasChanged) {
            if (c->_ownStatic) {
                const Vector3 p = t.Position();
                b2Body* body = c->_ownerBody;
                const float a = Unwrap(ZAngle(t.Rotation()), body->GetAngle());
                if (!Near(Vector2{p.x, p.y}, Vector2{body->GetPosition().x, body->GetPosition().y}) ||
                    std::fabs(a - body->GetAngle()) > POSE_EPSILON) {
                    body->SetTransform(b2Vec2(p.x, p.y), a);
                    WakeTouching(body);
                }
            }
            Vector2 rel;
            float relAngle = 0.0f;
            Vector3 scale;
            MeasureCollider(c, rel, relAngle, scale);
            if (!Near(rel, c->_relPosition) || std::fabs(std::remainder(relAngle - c->_relAngle, TWO_PI)) > POSE_EPSILON ||
                !Near(scale, c->_scale)) {
                c->_relPosition = rel;
                c->_relAngle = relAngle;
                c->_scale = scale;
                c->_shapeDirty = true;
            }
        }
        if (c->_shapeDirty) {
            RebuildShapes(c);
            if (c->_ownerBody) WakeTouching(c->_ownerBody);
        }
    }

    for (Rigidbody2D* rb : _bodies) {
        Transform& t = rb->transform();
        if (rb->_showingInBetween) {
            rb->_showingInBetween = false;
            if (!t.hasChanged) {
                // Only our in-between pose is shown: put the body's own pose back.
                WritePose(rb, rb->_writtenPosition, rb->_writtenAngle);
                continue;
            }
        }
        if (!t.hasChanged) continue;
        b2Body* body = rb->_body;
        const Vector3 p = t.Position();
        const float a = Unwrap(ZAngle(t.Rotation()), body->GetAngle());
        const Vector2 p2{p.x, p.y};
        if (!Near(p2, rb->_writtenPosition) || std::fabs(a - rb->_writtenAngle) > POSE_EPSILON) {
            body->SetTransform(b2Vec2(p.x, p.y), a);
            if (body->GetType() != b2_staticBody) body->SetAwake(true);
            WakeTouching(body);
            rb->_writtenPosition = p2;
            rb->_writtenAngle = a;
            rb->_frozenPosition = p2;
        }
        const Vector3 scale = t.LossyScale();
        if (!Near(scale, rb->_lastScale)) {
            rb->_lastScale = scale;
            MarkJointsOf(rb);
        }
    }
    for (Collider2D* c : _colliders) c->transform().hasChanged = false;
    for (Rigidbody2D* rb : _bodies) rb->transform().hasChanged = false;
    BuildDirtyJoints();
    DeliverEvents();  // ends caused by shapes rebuilt or bodies made anew
}

void PhysicsWorld2D::FixedStep(float dt) {
    if (dt <= 0.0f) return;
    Sync();
    for (size_t i = 0; i < _effectors.size(); ++i) {
        Effector2D* e = _effectors[i];
        if (e->IsActiveAndEnabled()) e->Apply(*this, dt);
    }
    _moves.clear();
    for (Rigidbody2D* rb : _bodies) {
        b2Body* body = rb->_body;
        if (rb->_interpolation != RigidbodyInterpolation2D::None) {
            rb->_previousPosition = {body->GetPosition().x, body->GetPosition().y};
            rb->_previousAngle = body->GetAngle();
        }
        if (rb->_hasMoveTarget || rb->_hasRotationTarget) {
            const b2Vec2 v = body->GetLinearVelocity();
            _moves.push_back({rb, {v.x, v.y}, body->GetAngularVelocity()});
            if (rb->_hasMoveTarget) {
                const b2Vec2 to(rb->_moveTarget.x, rb->_moveTarget.y);
                body->SetLinearVelocity((1.0f / dt) * (to - body->GetPosition()));
            }
            if (rb->_hasRotationTarget) {
                const float target = Unwrap(rb->_rotationTarget * Mathf::DEG2RAD, body->GetAngle());
                body->SetAngularVelocity((target - body->GetAngle()) / dt);
            }
            body->SetAwake(true);
        }
        if (rb->_freezePositionX || rb->_freezePositionY) {
            b2Vec2 v = body->GetLinearVelocity();
            if (rb->_freezePositionX) v.x = 0.0f;
            if (rb->_freezePositionY) v.y = 0.0f;
            body->SetLinearVelocity(v);
        }
    }

    ++_recorder->step;
    _stepping = true;
    _world->Step(dt, _velocityIterations, _positionIterations);
    _stepping = false;

    for (const Move& m : _moves) {
        Rigidbody2D* rb = m.body;
        b2Body* body = rb->_body;
        if (!body) continue;
        if (body->GetType() == b2_kinematicBody) {
            const b2Vec2 p = rb->_hasMoveTarget ? b2Vec2(rb->_moveTarget.x, rb->_moveTarget.y) : body->GetPosition();
            const float a = rb->_hasRotationTarget ? Unwrap(rb->_rotationTarget * Mathf::DEG2RAD, body->GetAngle()) : body->GetAngle();
            body->SetTransform(p, a);
        }
        body->SetLinearVelocity(b2Vec2(m.velocity.x, m.velocity.y));
        body->SetAngularVelocity(m.angularVelocity);
        rb->_hasMoveTarget = false;
        rb->_hasRotationTarget = false;
    }
    WritePoses();

    DeliverEvents();
    DeliverStays();
    DeliverEvents();
}

void PhysicsWorld2D::RefreshWriteOrder() {
    if (!_writeOrderDirty) return;
    _writeOrder = _bodies;
    for (Rigidbody2D* rb : _writeOrder) rb->_depth = TransformDepth(rb->transform());
    std::stable_sort(_writeOrder.begin(), _writeOrder.end(),
                     [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->_depth < b->_depth; });
    _writeOrderDirty = false;
}

void PhysicsWorld2D::WritePoses() {
    RefreshWriteOrder();
    for (Rigidbody2D* rb : _writeOrder) {
        b2Body* body = rb->_body;
        if (!body || body->GetType() == b2_staticBody) continue;
        b2Vec2 p = body->GetPosition();
        if (rb->_freezePositionX || rb->_freezePositionY) {
            b2Vec2 v = body->GetLinearVelocity();
            const b2Vec2 before = p;
            if (rb->_freezePositionX) {
                p.x = rb->_frozenPosition.x;
                v.x = 0.0f;
            }
            if (rb->_freezePositionY) {
                p.y = rb->_frozenPosition.y;
                v.y = 0.0f;
            }
            if (p.x != before.x || p.y != before.y) body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
        }
        const float a = body->GetAngle();
        if (p.x == rb->_writtenPosition.x && p.y == rb->_writtenPosition.y && a == rb->_writtenAngle) continue;
        rb->_writtenPosition = {p.x, p.y};
        rb->_writtenAngle = a;
        if (!rb->_freezePositionX) rb->_frozenPosition.x = p.x;
        if (!rb->_freezePositionY) rb->_frozenPosition.y = p.y;
        WritePose(rb, {p.x, p.y}, a);
    }
}

void PhysicsWorld2D::WritePose(Rigidbody2D* rb, Vector2 p, float a) {
    Transform& t = rb->transform();
    if (!t.Parent()) {
        t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
        t.SetLocalRotation(ZRotation(a));
    } else {
        t.SetPosition({p.x, p.y, t.Position().z});
        t.SetRotation(ZRotation(a));
    }
    t.hasChanged = false;
    for (Collider2D* c : rb->_colliders) c->transform().hasChanged = false;
}

void PhysicsWorld2D::EndOfFrame() {
    RefreshWriteOrder();  // bodies may have gone at the end of the frame
    const float alpha = std::clamp(static_cast<float>(Runtime::Current().FixedAccumulator() / Time::FIXED_DELTA), 0.0f, 1.0f);
    for (Rigidbody2D* rb : _writeOrder) {
        b2Body* body = rb->_body;
        if (rb->_interpolation == RigidbodyInterpolation2D::None || !body || body->GetType() == b2_staticBody) continue;
        // A transform that code moved since the step keeps what code set.
        if (rb->transform().hasChanged || _recorder->step == 0) continue;
        const b2Vec2 now(rb->_writtenPosition.x, rb->_writtenPosition.y);
        b2Vec2 shown = now;
        float angle = rb->_writtenAngle;
        if (rb->_interpolation == RigidbodyInterpolation2D::Interpolate) {
            const b2Vec2 before(rb->_previousPosition.x, rb->_previousPosition.y);
            shown = before + alpha * (now - before);
            angle = rb->_previousAngle + alpha * (rb->_writtenAngle - rb->_previousAngle);
        } else {
            const float ahead = alpha * Time::FIXED_DELTA;
            shown = now + ahead * body->GetLinearVelocity();
            angle += ahead * body->GetAngularVelocity();
        }
        WritePose(rb, {shown.x, shown.y}, angle);
        rb->_showingInBetween = true;
    }
}

// --- reports -------------------------------------------------------------------------------

void PhysicsWorld2D::DeliverEvents() {
    if (_delivering || _recorder->events.empty()) return;
    _delivering = true;
    for (size_t i = 0; i < _recorder->events.size(); ++i) {
        const ContactEvent2D e = _recorder->events[i];  // a copy: hooks may add events
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        if (!a || !b) continue;  // one side is gone: nobody left to tell
        if (e.sensor) {
            DeliverTrigger(e.begin, a, b);
        } else {
            DeliverSolid(e.begin ? Report::Enter : Report::Exit, a, b, e.relativeVelocity);
        }
    }
    _recorder->events.clear();
    _delivering = false;
}

void PhysicsWorld2D::DeliverStays() {
    _stayKeys.clear();
    const uint64_t step = _recorder->step;
    for (const ContactPair2D& p : _recorder->pairs) {
        if (!p.sensor && p.beganStep < step) _stayKeys.emplace_back(p.aId, p.bId);
    }
    if (_stayKeys.empty()) return;
    _delivering = true;
    for (const auto& [aId, bId] : _stayKeys) {
        ContactPair2D* pair = _recorder->Find(aId, bId);
        if (!pair) continue;
        Collider2D* a = pair->a.Get();
        Collider2D* b = pair->b.Get();
        if (!a || !b) continue;
        DeliverSolid(Report::Stay, a, b, {});
    }
    _delivering = false;
}

template <class F>
void PhysicsWorld2D::CallOnSide(Collider2D* self, F&& hook) {
    // The collider's object, then its body's object if that is another one.
    Ref<GameObject> objects[2] = {Ref<GameObject>(self->gameObject()), {}};
    if (self->_attached && self->_attached->gameObject() != self->gameObject()) objects[1] = self->_attached->gameObject();
    for (const Ref<GameObject>& ref : objects) {
        for (size_t i = 0;; ++i) {
            GameObject* o = ref.Get();
            if (!o || !o->ActiveInHierarchy() || i >= o->Components().size()) break;
            Component* comp = o->Components()[i].get();
            if (comp && comp->IsActiveAndEnabled()) hook(comp);
        }
    }
}

void PhysicsWorld2D::GatherPoints(Collider2D* a, Collider2D* b) {
    _points.clear();
    const ContactPair2D* pair = _recorder->Find(a, b);
    if (!pair) return;
    for (b2Contact* k : pair->contacts) {
        if (!k->IsTouching()) continue;
        const b2Manifold* m = k->GetManifold();
        if (m->pointCount == 0) continue;
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        // Box2D's normal runs from fixture A to fixture B; keep ours from a to b.
        const float sign = ColliderOf(k->GetFixtureA()) == a ? 1.0f : -1.0f;
        for (int i = 0; i < m->pointCount; ++i) {
            PointAB p;
            p.point = {wm.points[i].x, wm.points[i].y};
            p.normalAB = {wm.normal.x * sign, wm.normal.y * sign};
            p.separation = wm.separations[i];
            p.normalImpulse = m->points[i].normalImpulse;
            p.tangentImpulse = m->points[i].tangentImpulse;
            _points.push_back(p);
        }
    }
}

void PhysicsWorld2D::FillCollision(Collider2D* self, Collider2D* other, bool selfIsA, Report kind, Vector2 relAB) {
    Collision2D& c = _collision;
    c._collider = other;
    c._otherCollider = self;
    c._rigidbody = other->_attached;
    c._otherRigidbody = self->_attached;
    c._gameObject = other->_attached ? other->_attached->gameObject() : other->gameObject();
    c._contacts.clear();
    if (kind != Report::Exit) {
        for (const PointAB& p : _points) {
            ContactPoint2D cp;
            cp.point = p.point;
            // Towards the receiving collider: from b to a when it is a.
            cp.normal = selfIsA ? -p.normalAB : p.normalAB;
            cp.separation = p.separation;
            cp.normalImpulse = p.normalImpulse;
            cp.tangentImpulse = p.tangentImpulse;
            c._contacts.push_back(cp);
        }
    }
    if (kind == Report::Enter) {
        c._relativeVelocity = selfIsA ? relAB : -relAB;
    } else {
        auto velocityAt = [](const Collider2D* col, b2Vec2 point) {
            const b2Body* body = col->_ownerBody;
            if (!body) return b2Vec2(0, 0);
            return body->GetLinearVelocityFromWorldPoint(point);
        };
        b2Vec2 at(0, 0);
        if (!_points.empty()) {
            at.Set(_points[0].point.x, _points[0].point.y);
        } else if (self->_ownerBody) {
            at = self->_ownerBody->GetWorldCenter();
        }
        const b2Vec2 rel = velocityAt(self, at) - velocityAt(other, at);
        c._relativeVelocity = {rel.x, rel.y};
    }
}

void PhysicsWorld2D::DeliverSolid(Report kind, Collider2D* a, Collider2D* b, Vector2 beginVelocityAB) {
    Ref<Collider2D> refA(a);
    Ref<Collider2D> refB(b);
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = side == 0 ? refA.Get() : refB.Get();
        Collider2D* other = side == 0 ? refB.Get() : refA.Get();
        if (!self || !other) return;
        // Points again for each side: the first side's hooks may have changed the world.
        if (kind != Report::Exit) {
            GatherPoints(refA.Get(), refB.Get());
        } else {
            _points.clear();
        }
        FillCollision(self, other, side == 0, kind, beginVelocityAB);
        const Collision2D& collision = _collision;
        switch (kind) {
            case Report::Enter:
                CallOnSide(self, [&](Component* c) {
                    CallHook(c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(collision); });
                });
                break;
            case Report::Stay:
                CallOnSide(self, [&](Component* c) {
                    CallHook(c, "OnCollisionStay2D", [&] { c->OnCollisionStay2D(collision); });
                });
                break;
            case Report::Exit:
                CallOnSide(self, [&](Component* c) {
                    CallHook(c, "OnCollisionExit2D", [&] { c->OnCollisionExit2D(collision); });
                });
                break;
        }
    }
}

void PhysicsWorld2D::DeliverTrigger(bool enter, Collider2D* a, Collider2D* b) {
    Ref<Collider2D> refA(a);
    Ref<Collider2D> refB(b);
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = side == 0 ? refA.Get() : refB.Get();
        Collider2D* other = side == 0 ? refB.Get() : refA.Get();
        if (!self || !other) return;
        if (enter) {
            CallOnSide(self, [&](Component* c) { CallHook(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); }); });
        } else {
            CallOnSide(self, [&](Component* c) { CallHook(c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); }); });
        }
    }
}

// --- queries -------------------------------------------------------------------------------

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
    Sync();
    struct Query : b2QueryCallback {
        b2Vec2 p;
        uint32_t mask = 0;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !((mask >> (c->gameObject()->Layer() & 31)) & 1u) || !f->TestPoint(p)) return true;
            found = c;
            return false;
        }
    } q;
    q.p.Set(point.x, point.y);
    q.mask = layerMask;
    b2AABB box;
    box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
    _world->QueryAABB(&q, box);
    return q.found;
}

} // namespace engine
