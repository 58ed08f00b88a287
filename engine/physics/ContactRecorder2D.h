#pragma once
// Internal: the world's Box2D callbacks. It filters pairs by the 32-layer collision matrix,
// keeps one entry per touching collider pair (a pair may touch through several Box2D contacts:
// capsules, concave polygons, edges) and records when a pair starts and stops touching. Nothing
// here calls game code: Box2D's world is locked while these run, so reports are delivered by
// the world once Box2D has returned.
#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2Contact;

namespace engine {

class Collider2D;

struct ContactPair2D {
    Ref<Collider2D> a;  // the collider with the lower instance id
    Ref<Collider2D> b;
    uint64_t aId = 0;
    uint64_t bId = 0;
    bool sensor = false;
    int touching = 0;
    uint64_t beganStep = 0;
    std::vector<b2Contact*> contacts;
};

struct ContactEvent2D {
    bool begin = true;
    bool sensor = false;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    Vector2 relativeVelocity;  // a − b when the pair began
    uint64_t aId = 0;
    uint64_t bId = 0;
};

class ContactRecorder2D final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    struct Key {
        uint64_t a = 0;
        uint64_t b = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
    };

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override {}

    ContactPair2D* Find(uint64_t aId, uint64_t bId);
    const ContactPair2D* Find(const Collider2D* x, const Collider2D* y) const;

    std::array<uint32_t, 32> layerMasks{};
    uint64_t step = 0;
    bool quiet = false;  // the runtime is going away: record nothing
    std::vector<ContactPair2D> pairs;
    std::unordered_map<Key, size_t, KeyHash> index;
    std::vector<ContactEvent2D> events;
};

} // namespace engine
