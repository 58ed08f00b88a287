/*
 * Stresses the physics world with random creation, joining, scaling and destruction, both between
 * steps and from inside contact hooks. Each round adds a piece with a body and a collider, may
 * join it to an earlier one or destroy one, and then runs a frame of uneven length in which the
 * hooks make changes of their own. At the end, the counts of bodies and joints in the world are
 * compared with the objects still alive. All choices come from one seeded generator, so adding,
 * removing or reordering a Range call changes the whole run of a seed.
 */
#include <gtest/gtest.h>

#include <box2d/b2_world.h>

#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;
using physics_test::ContactProbe;
using physics_test::PhysicsTestWorld;

namespace {
/// Does something drastic to the world from inside its contact hooks, now and then.
class Vandal : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override { Act(c.gameObject()); }
    void OnCollisionStay2D(const Collision2D& c) override { Act(c.gameObject()); }
    void OnCollisionExit2D(const Collision2D& c) override { Act(c.gameObject()); }
    void OnTriggerEnter2D(Collider2D* other) override { Act(other->gameObject()); }

private:
    // The upper end of the integer Range is exclusive, as indexing with the size of made requires
    // below. The roll is therefore 0 to 11, and 9 to 11 do nothing, a quarter of the calls.
    void Act(GameObject* other) {
        Runtime& rt = Runtime::Current();
        switch (Random::Range(0, 12)) {
            case 0: rt.DestroyImmediate(other); break;
            // This destroys the object that owns the running component, so nothing after the
            // switch may use a member.
            case 1: rt.DestroyImmediate(gameObject()); break;
            case 2: rt.Destroy(other); break;
            case 3:
                // Takes away only the body; the colliders stay and become static. An earlier hook
                // may already have removed the body, hence the test.
                if (auto* rb = other->GetComponent<Rigidbody2D>()) rt.DestroyImmediate(rb);
                break;
            case 4:
                if (auto* col = other->GetComponent<Collider2D>()) col->SetEnabled(!col->Enabled());
                break;
            case 5: other->SetActive(false); break;
            case 6:
                if (auto* rb = other->GetComponent<Rigidbody2D>()) rb->SetIsKinematic(!rb->IsKinematic());
                break;
            // Puts an object with its own body under another one, so transforms and bodies have to
            // agree across the hierarchy.
            case 7: other->transform().SetParent(&gameObject()->transform()); break;
            case 8:
                if (auto* col = other->GetComponent<Collider2D>()) col->SetIsTrigger(!col->IsTrigger());
                break;
            default: break;
        }
    }
};
} // namespace

TEST(PhysicsChurn, RandomChangesFromHooksAndBetweenStepsLeaveNothingDangling) {
    for (uint64_t seed : {99u, 1u, 2u, 3u, 4u, 5u, 6u, 7u}) {
        SCOPED_TRACE(seed);
        PhysicsTestWorld w;
        Random::Seed(seed);
        w.Ground({0, -2}, {30, 1});
        // A Ref turns null when its object is destroyed, so entries are never erased and an old
        // index can still be looked up.
        std::vector<Ref<GameObject>> made;
        for (int round = 0; round < 300; ++round) {
            // Between steps: make bodies (some jointed to earlier ones), scale and remove things.
            GameObject* o = w.Object("Piece", {Random::Range(-5.0f, 5.0f), Random::Range(0.0f, 6.0f)});
            auto* rb = o->AddComponent<Rigidbody2D>();
            if (Random::Range(0, 3) == 0) rb->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
            if (Random::Range(0, 2)) {
                o->AddComponent<BoxCollider2D>()->SetSize({Random::Range(0.1f, 1.0f), Random::Range(0.1f, 1.0f)});
            } else {
                o->AddComponent<CircleCollider2D>()->SetRadius(Random::Range(0.05f, 0.5f));
            }
            if (Random::Range(0, 3) == 0) o->AddComponent<Vandal>();
            if (Random::Range(0, 4) == 0) o->AddComponent<ContactProbe>();
            // The emptiness test comes first, so the pick below never draws from an empty range.
            if (!made.empty() && Random::Range(0, 2)) {
                GameObject* other = made[static_cast<size_t>(Random::Range(0, static_cast<int>(made.size())))].Get();
                // The object may live on without its body, since a hook can remove the body alone.
                if (other && other->GetComponent<Rigidbody2D>()) {
                    if (Random::Range(0, 2)) {
                        o->AddComponent<HingeJoint2D>()->SetConnectedBody(other->GetComponent<Rigidbody2D>());
                    } else {
                        o->AddComponent<DistanceJoint2D>()->SetConnectedBody(other->GetComponent<Rigidbody2D>());
                    }
                }
            }
            // Stored after the partner is picked, so a piece is never joined to itself, but before
            // the victim is picked, so it can be destroyed in the round that made it.
            made.push_back(o);
            if (Random::Range(0, 5) == 0) {
                GameObject* victim = made[static_cast<size_t>(Random::Range(0, static_cast<int>(made.size())))].Get();
                if (victim) {
                    if (Random::Range(0, 2)) {
                        w.runtime->DestroyImmediate(victim);
                    } else {
                        victim->transform().SetLocalScale({Random::Range(0.1f, 2.0f), Random::Range(0.1f, 2.0f), 1});
                    }
                }
            }
            (void)rb;
            // Uneven frames: some without a physics step, some with two.
            w.runtime->Step(Random::Range(0.005f, 0.045f));
        }
        size_t alive = 0;
        for (const auto& r : made) alive += r ? 1 : 0;
        // Every body the world steps is a live component's, and joints never outnumber live ones.
        EXPECT_LE(w.world->BodyCount(), alive);
        int joints = 0;
        for (const auto& r : made) {
            if (GameObject* g = r.Get()) joints += static_cast<int>(g->GetComponents<Joint2D>().size());
        }
        // Box2D destroys a joint along with either of its bodies, so a joint component can outlive
        // its joint, but not the other way round.
        EXPECT_LE(w.world->Box2DWorld().GetJointCount(), joints);
    }
}
