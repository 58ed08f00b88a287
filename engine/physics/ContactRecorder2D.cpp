/*
 * Turns Box2D's per-fixture callbacks into one begin and one end event per collider pair. Each
 * fixture leads to its collider through the user data pointer, and pairs are keyed by ascending
 * instance ids, so either fixture order reaches the same entry. The index maps a key to a slot in
 * the pairs vector, and the two must change together.
 */
#include "engine/physics/ContactRecorder2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"

namespace engine {
namespace {
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
} // namespace

bool ContactRecorder2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = ColliderOf(fixtureA);
    const Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b) return false;
    const int la = a->gameObject()->Layer();
    const int lb = b->gameObject()->Layer();
    // Reads one row only: with a on layer 3 and b on layer 5 it tests bit 5 of layerMasks[3], so
    // fixture order is irrelevant only while the matrix is symmetric. Layers must lie in 0 to 31.
    return (layerMasks[static_cast<size_t>(la)] >> lb) & 1u;
}

// The caller passes the lower id first, as nothing is sorted here. The pointer goes stale once a
// pair is added or removed.
ContactPair2D* ContactRecorder2D::Find(uint64_t aId, uint64_t bId) {
    auto it = index.find({aId, bId});
    return it == index.end() ? nullptr : &pairs[it->second];
}

const ContactPair2D* ContactRecorder2D::Find(const Collider2D* x, const Collider2D* y) const {
    if (!x || !y) return nullptr;
    Key k{x->InstanceId(), y->InstanceId()};
    if (k.a > k.b) std::swap(k.a, k.b);
    auto it = index.find(k);
    return it == index.end() ? nullptr : &pairs[it->second];
}

void ContactRecorder2D::BeginContact(b2Contact* contact) {
    if (quiet) return;
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    b2Body* ba = contact->GetFixtureA()->GetBody();
    b2Body* bb = contact->GetFixtureB()->GetBody();
    // The bodies swap with their colliders, or the relative velocity below would change sign.
    if (ca->InstanceId() > cb->InstanceId()) {
        std::swap(ca, cb);
        std::swap(ba, bb);
    }
    const Key key{ca->InstanceId(), cb->InstanceId()};
    auto it = index.find(key);
    if (it == index.end()) {
        // The size before push_back is the slot the new entry will take.
        it = index.emplace(key, pairs.size()).first;
        ContactPair2D pair;
        pair.a = ca;
        pair.b = cb;
        pair.aId = key.a;
        pair.bId = key.b;
        pairs.push_back(std::move(pair));
    }
    ContactPair2D& pair = pairs[it->second];
    pair.contacts.push_back(contact);
    // A capsule touching through two contacts counts 1, then 2, and sends one event.
    if (++pair.touching == 1) {
        pair.sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        pair.beganStep = step;
        const b2Vec2 rel = ba->GetLinearVelocity() - bb->GetLinearVelocity();
        ContactEvent2D e;
        e.begin = true;
        e.sensor = pair.sensor;
        e.a = ca;
        e.b = cb;
        e.aId = key.a;
        e.bId = key.b;
        e.relativeVelocity = {rel.x, rel.y};
        events.push_back(std::move(e));
    }
}

void ContactRecorder2D::EndContact(b2Contact* contact) {
    if (quiet) return;
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    Key key{ca->InstanceId(), cb->InstanceId()};
    if (key.a > key.b) std::swap(key.a, key.b);
    auto it = index.find(key);
    if (it == index.end()) return;
    const size_t slot = it->second;
    ContactPair2D& pair = pairs[slot];
    std::erase(pair.contacts, contact);
    // Ending those two contacts counts 1, then 0, and only 0 reports the end and drops the pair.
    if (--pair.touching > 0) return;
    ContactEvent2D e;
    e.begin = false;
    e.sensor = pair.sensor;
    e.a = pair.a;
    e.b = pair.b;
    e.aId = key.a;
    e.bId = key.b;
    events.push_back(std::move(e));
    // Swap-remove keeps the table dense.
    index.erase(it);
    // With four pairs and slot 1 leaving, entry 3 moves to slot 1 and its index value becomes 1.
    // The last slot skips this, since the index assignment would put the erased key back.
    if (slot + 1 != pairs.size()) {
        pairs[slot] = std::move(pairs.back());
        index[Key{pairs[slot].aId, pairs[slot].bId}] = slot;
    }
    pairs.pop_back();
}

void ContactRecorder2D::SayGoodbye(b2Joint* joint) {
    // Box2D removes the joints of a body it destroys: the component must forget its pointer.
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
        j->_joint = nullptr;
        j->_dirty = true;
    }
}

} // namespace engine
