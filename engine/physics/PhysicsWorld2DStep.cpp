// PhysicsWorld2D: Sync and step: the scene to Box2D, the step, poses back to the scene.
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecorder2D.h"
#include "engine/physics/Effector2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/physics/PhysicsWorld2DPose.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
using namespace pose2d;

// --- the step ------------------------------------------------------------------------------

void PhysicsWorld2D::SyncTransforms() { Sync(); }

void PhysicsWorld2D::Sync() {
    // The list is moved out before it runs, so a call that defers more work adds to a fresh list,
    // handled by the next Sync, and does not disturb this loop.
    if (!_deferred.empty()) {
        auto deferred = std::move(_deferred);
        _deferred.clear();
        for (auto& f : deferred) f();
    }
    // One revision covers all materials, so a change to any of them applies the material again on
    // each attached collider.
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
            // A collider with a static body of its own moves that body directly. Whatever touched
            // it is woken, since sleeping bodies would not notice that their support has gone.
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
            // Shapes are rebuilt only when the measured offset, angle or scale really differs from
            // the stored one. The angle goes through remainder, so a difference of one whole turn
            // counts as none.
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
        // EndOfFrame may have left a display pose in the transform. If nothing else moved it, the
        // pose of the last step returns here, so that the simulation and its hooks do not work
        // from the display pose.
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
        // Brings the angle next to the body's own. With the body at 6.2 and the transform at 0.1,
        // the result is about 6.38, a small turn forward and not nearly a full turn back.
        const float a = Unwrap(ZAngle(t.Rotation()), body->GetAngle());
        const Vector2 p2{p.x, p.y};
        // Compared with the last pose written, so a flag raised without a real move does nothing.
        // Rigidbody2D::SetPosition and SetRotation update the written pose themselves for this
        // reason. A real move is a jump: the velocity stays as it was.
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
    // Flags are cleared only after both loops, because a collider and a body can share one
    // transform and each loop must see the change.
    for (Collider2D* c : _colliders) c->transform().hasChanged = false;
    for (Rigidbody2D* rb : _bodies) rb->transform().hasChanged = false;
    BuildDirtyJoints();
    DeliverEvents();  // ends caused by shapes rebuilt or bodies made anew
}

// Order matters here: scene changes go in first, effectors act on the synced world, the step runs,
// poses go back to the transforms, and only then do hooks run, so they see the new positions. A
// step of zero or less does nothing, which also keeps the divisions by dt valid.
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
        // A move is turned into the velocity that covers the distance in this one step, so
        // contacts on the way still count. From x = 1 to x = 2 with dt = 0.02 that is 50 units per
        // second. The old velocities are saved in _moves.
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
        // Comes after the move targets, so a frozen axis wins over a requested move.
        if (rb->_freezePositionX || rb->_freezePositionY) {
            b2Vec2 v = body->GetLinearVelocity();
            if (rb->_freezePositionX) v.x = 0.0f;
            if (rb->_freezePositionY) v.y = 0.0f;
            body->SetLinearVelocity(v);
        }
    }

    // Raised before the step, as DeliverStays compares each pair's beganStep with this number to
    // leave out contacts that are new.
    ++_recorder->step;
    _stepping = true;
    _world->Step(dt, _settings->velocityIterations, _settings->positionIterations);
    _stepping = false;

    for (const Move& m : _moves) {
        Rigidbody2D* rb = m.body;
        b2Body* body = rb->_body;
        if (!body) continue;
        // Kinematic bodies are put exactly on the target, which rounding or Box2D's limit on
        // travel per step could miss. Dynamic bodies stay where the solver left them, since
        // something may have blocked the way.
        if (body->GetType() == b2_kinematicBody) {
            const b2Vec2 p = rb->_hasMoveTarget ? b2Vec2(rb->_moveTarget.x, rb->_moveTarget.y) : body->GetPosition();
            const float a = rb->_hasRotationTarget ? Unwrap(rb->_rotationTarget * Mathf::DEG2RAD, body->GetAngle()) : body->GetAngle();
            body->SetTransform(p, a);
        }
        // The move velocity was meant for one step only. The body gets back what it had before,
        // and the targets are used up.
        body->SetLinearVelocity(b2Vec2(m.velocity.x, m.velocity.y));
        body->SetAngularVelocity(m.angularVelocity);
        rb->_hasMoveTarget = false;
        rb->_hasRotationTarget = false;
    }
    WritePoses();

    DeliverEvents();
    // Stays follow the begins and ends of the step. The second DeliverEvents sends what Stay hooks
    // caused, which could only be queued meanwhile.
    DeliverStays();
    DeliverEvents();
}

// Sorts bodies so that parents come before their descendants. A child's world pose is written
// relative to its parent, so moving the parent afterwards would carry the child away from its
// body. The order is kept until _writeOrderDirty is set, as on a change of parent.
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
            // The solver may still have pushed the body along a frozen axis. The held coordinate
            // replaces the result, and the speed gained on that axis is dropped.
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
        // An exact comparison is meant: a body that did not move at all, such as a sleeping one,
        // costs no transform write.
        if (p.x == rb->_writtenPosition.x && p.y == rb->_writtenPosition.y && a == rb->_writtenAngle) continue;
        rb->_writtenPosition = {p.x, p.y};
        rb->_writtenAngle = a;
        // Free axes keep the held position up to date, while a frozen one keeps the value it was
        // frozen at.
        if (!rb->_freezePositionX) rb->_frozenPosition.x = p.x;
        if (!rb->_freezePositionY) rb->_frozenPosition.y = p.y;
        WritePose(rb, {p.x, p.y}, a);
    }
}

// Writes x, y and the z turn and keeps the depth. Without a parent the local pose is the world
// pose, so the cheaper local setters do. The changed flags are cleared at the end, or the next
// Sync would take this write for a move made by the scene.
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

// Shows interpolated bodies between steps. This touches transforms only, never the Box2D bodies.
// Alpha is the share of a step that has passed: 0.005 left over from a step of 0.02 gives 0.25.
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
            // With alpha 0.25, a body that went from x = 2 to x = 4 is shown at 2.5. Angles can be
            // blended plainly because Box2D does not wrap them.
            shown = before + alpha * (now - before);
            angle = rb->_previousAngle + alpha * (rb->_writtenAngle - rb->_previousAngle);
        } else {
            // Extrapolation runs on from the latest pose at the current velocity, so it can
            // overshoot when the body hits something in the next step.
            const float ahead = alpha * Time::FIXED_DELTA;
            shown = now + ahead * body->GetLinearVelocity();
            angle += ahead * body->GetAngularVelocity();
        }
        WritePose(rb, {shown.x, shown.y}, angle);
        // Tells Sync to put the written pose back before the next step.
        rb->_showingInBetween = true;
    }
}

} // namespace engine
