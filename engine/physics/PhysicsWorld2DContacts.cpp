// PhysicsWorld2D: Contact delivery: begins, stays and ends to the components of both sides, after the step.
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecorder2D.h"
#include "engine/physics/PhysicsWorld2DPose.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
using namespace pose2d;

// --- reports -------------------------------------------------------------------------------

void PhysicsWorld2D::DeliverEvents() {
    // A hook can cause another DeliverEvents call, for example through SetBodyType. The flag makes
    // that inner call return at once, and the outer loop delivers whatever was added.
    if (_delivering || _recorder->events.empty()) return;
    _delivering = true;
    // The size is read again on each pass, so events that hooks append are delivered in this same
    // run, after those already waiting.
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
    // Cleared only once the loop has reached the end. Clearing earlier would drop events that
    // hooks added while it ran.
    _recorder->events.clear();
    _delivering = false;
}

void PhysicsWorld2D::DeliverStays() {
    _stayKeys.clear();
    const uint64_t step = _recorder->step;
    // Only the id pairs are gathered here, because hooks may change the recorder's pairs during
    // delivery. A pair that began in this step is left out: one with beganStep 8 gets its Enter in
    // step 8 and its first Stay in step 9.
    for (const ContactPair2D& p : _recorder->pairs) {
        if (!p.sensor && p.beganStep < step) _stayKeys.emplace_back(p.aId, p.bId);
    }
    if (_stayKeys.empty()) return;
    // While this is set, ends and begins caused by Stay hooks are only queued. FixedStep calls
    // DeliverEvents right afterwards to send them.
    _delivering = true;
    for (const auto& [aId, bId] : _stayKeys) {
        // Looked up afresh for each key, since an earlier hook may have ended this contact or
        // removed one of the colliders.
        ContactPair2D* pair = _recorder->Find(aId, bId);
        if (!pair) continue;
        Collider2D* a = pair->a.Get();
        Collider2D* b = pair->b.Get();
        if (!a || !b) continue;
        DeliverSolid(Report::Stay, a, b, {});
    }
    _delivering = false;
}

// Runs the hook on each active, enabled component of one side. `self` is read only before the
// first hook; after that the loop relies on the refs, because a hook may destroy the collider or
// its object. Object, active state and component count are checked again before each call for the
// same reason.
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

// Fills _points with the touching points of the pair as they are now. One pair of colliders can
// own several Box2D contacts, one per pair of touching fixtures, so their points are joined into
// one list. The list stays empty if the pair is no longer recorded.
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
        // Example: if Box2D gives the normal (0, 1) and its fixture A belongs to b, sign is -1 and
        // the stored normal is (0, -1). The impulses come from the local manifold, as the world
        // manifold does not carry them.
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

// Describes the contact as `self` sees it, in the one shared _collision object. Hooks get a
// reference to it and it is refilled for the next side, so a hook that wants to keep the data must
// copy it.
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
    // An Enter uses the velocity kept with the event, because the solver has already altered the
    // bodies by now. It is mirrored for the second side: (3, 0) for a becomes (-3, 0) for b.
    if (kind == Report::Enter) {
        c._relativeVelocity = selfIsA ? relAB : -relAB;
    } else {
        auto velocityAt = [](const Collider2D* col, b2Vec2 point) {
            const b2Body* body = col->_ownerBody;
            if (!body) return b2Vec2(0, 0);
            return body->GetLinearVelocityFromWorldPoint(point);
        };
        // Stay and Exit measure the velocity now, at the first contact point. An Exit has no
        // points, so the centre of the receiver's body serves instead, or the origin if it has no
        // body.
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
        // Both sides are resolved again on each pass. If the first side's hooks destroyed either
        // collider, the second side is not told.
        Collider2D* self = side == 0 ? refA.Get() : refB.Get();
        Collider2D* other = side == 0 ? refB.Get() : refA.Get();
        if (!self || !other) return;
        // Points again for each side: the first side's hooks may have changed the world.
        if (kind != Report::Exit) {
            GatherPoints(refA.Get(), refB.Get());
        } else {
            // FillCollision takes its reference point from _points, so points left by an earlier
            // delivery must not remain for an Exit.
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

} // namespace engine
