#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;
using physics_test::ContactProbe;
using physics_test::PhysicsTestWorld;

namespace {
/// Steps until the probe's first entry of `hook`, at most `limit` steps; the step index or -1.
int StepUntil(PhysicsTestWorld& w, ContactProbe* probe, const std::string& hook, int limit) {
    for (int i = 0; i < limit; ++i) {
        w.Step();
        if (probe->Count(hook) > 0) return i;
    }
    return -1;
}
} // namespace

TEST(ContactReports, LandingBoxBeginsOnceStaysEveryStepAndEndsWhenLifted) {
    PhysicsTestWorld w;
    BoxCollider2D* ground = w.Ground({0, 0}, {10, 1});
    auto* groundProbe = ground->gameObject()->AddComponent<ContactProbe>();
    Rigidbody2D* box = w.Box("Box", {0, 2}, {1, 1});
    auto* probe = box->gameObject()->AddComponent<ContactProbe>();

    ASSERT_GE(StepUntil(w, probe, "enter", 100), 0);
    EXPECT_EQ(probe->Count("enter"), 1);
    EXPECT_EQ(probe->Count("stay"), 0);  // no stay in the step that began it
    const auto& enter = probe->entries.front();
    EXPECT_EQ(enter.other, ground);
    EXPECT_EQ(enter.otherObject, ground->gameObject());
    EXPECT_GE(enter.contacts, 1);
    EXPECT_NEAR(enter.normal.y, 1.0f, 1e-4f);           // from the ground towards the box
    EXPECT_LT(enter.relativeVelocity.y, -1.0f);         // it was falling onto the ground
    EXPECT_EQ(groundProbe->Count("enter"), 1);

    // Resting: one stay per step, on both sides.
    w.Step(50);
    EXPECT_EQ(probe->Count("stay"), 50);
    EXPECT_EQ(groundProbe->Count("stay"), 50);
    EXPECT_EQ(probe->Count("exit"), 0);
    uint64_t previous = 0;
    for (const auto& e : probe->entries) {
        if (e.hook != "stay") continue;
        EXPECT_EQ(e.step, previous == 0 ? e.step : previous + 1);
        previous = e.step;
    }

    // Lifted by code: the transform moves the body before the next step.
    box->transform().SetPosition({0, 5, 0});
    w.Step();
    EXPECT_EQ(probe->Count("exit"), 1);
    EXPECT_EQ(groundProbe->Count("exit"), 1);
    const int staysAfterLift = probe->Count("stay");
    w.Step(3);
    EXPECT_EQ(probe->Count("stay"), staysAfterLift);
    EXPECT_GT(box->Position().y, 4.0f);
}

TEST(ContactReports, SensorReportsEnterAndExitOnce) {
    PhysicsTestWorld w;
    GameObject* zone = w.Object("Zone", {0, 0});
    auto* sensor = zone->AddComponent<BoxCollider2D>();
    sensor->SetSize({2, 0.5f});
    sensor->SetIsTrigger(true);
    auto* zoneProbe = zone->AddComponent<ContactProbe>();
    Rigidbody2D* ball = w.Box("Ball", {0, 2}, {0.3f, 0.3f});
    auto* probe = ball->gameObject()->AddComponent<ContactProbe>();

    w.Step(150);  // falls through the sensor and well below it
    EXPECT_LT(ball->Position().y, -2.0f);
    EXPECT_EQ(probe->Count("triggerEnter"), 1);
    EXPECT_EQ(probe->Count("triggerExit"), 1);
    EXPECT_EQ(zoneProbe->Count("triggerEnter"), 1);
    EXPECT_EQ(zoneProbe->Count("triggerExit"), 1);
    EXPECT_EQ(probe->Count("enter") + probe->Count("stay"), 0);  // a sensor never reports solid contacts
    ASSERT_EQ(probe->entries.size(), 2u);
    EXPECT_EQ(probe->entries[0].other, sensor);
    EXPECT_EQ(zoneProbe->entries[0].other, ball->gameObject()->GetComponent<BoxCollider2D>());
}

TEST(ContactReports, ReachTheColliderObjectAndTheBodyObjectOnceEach) {
    PhysicsTestWorld w;
    w.Ground({0, 0}, {10, 1});
    GameObject* root = w.Object("Root", {0, 2});
    root->AddComponent<Rigidbody2D>();
    auto* rootProbe = root->AddComponent<ContactProbe>();
    GameObject* child = w.Object("Child", {0, 2}, &root->transform());
    child->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    auto* childProbe = child->AddComponent<ContactProbe>();

    ASSERT_GE(StepUntil(w, childProbe, "enter", 100), 0);
    EXPECT_EQ(childProbe->Count("enter"), 1);
    EXPECT_EQ(rootProbe->Count("enter"), 1);
    // The child collider is part of the root's body: the root object moves.
    w.Step(30);
    EXPECT_NEAR(root->transform().Position().y, 1.0f, 0.05f);
    EXPECT_NEAR(child->transform().Position().y, 1.0f, 0.05f);
}

namespace {
class DestroyOnEnter : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++enters;
        Runtime::Current().DestroyImmediate(gameObject());
    }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    static inline int enters = 0;
    static inline int stays = 0;
};

class DestroyOtherOnEnter : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override {
        Runtime::Current().DestroyImmediate(c.gameObject());
        GameObject* fresh = Runtime::Current().CreateObject("Spawned");
        fresh->transform().SetPosition({5, 3, 0});
        fresh->AddComponent<Rigidbody2D>();
        fresh->AddComponent<BoxCollider2D>();
        spawned = fresh;
    }
    GameObject* spawned = nullptr;
};
} // namespace

TEST(ContactReports, DestroyingBodiesFromInsideContactHooksIsSafe) {
    PhysicsTestWorld w;
    BoxCollider2D* ground = w.Ground({0, 0}, {10, 1});
    auto* groundProbe = ground->gameObject()->AddComponent<ContactProbe>();
    // Two boxes land in the same step; the first destroys itself in its enter hook.
    Rigidbody2D* a = w.Box("A", {-2, 2}, {1, 1});
    a->gameObject()->AddComponent<DestroyOnEnter>();
    Ref<GameObject> aRef(a->gameObject());
    Rigidbody2D* b = w.Box("B", {2, 2}, {1, 1});
    auto* bProbe = b->gameObject()->AddComponent<ContactProbe>();
    DestroyOnEnter::enters = 0;
    for (int i = 0; i < 100 && aRef; ++i) w.Step();
    EXPECT_FALSE(aRef);
    EXPECT_EQ(DestroyOnEnter::enters, 1);
    w.Step(10);
    EXPECT_EQ(DestroyOnEnter::stays, 0);
    EXPECT_EQ(bProbe->Count("enter"), 1);
    EXPECT_GE(bProbe->Count("stay"), 10);
    EXPECT_EQ(w.world->BodyCount(), 1u);

    // The ground's side: it destroys what lands on it and spawns another body, inside the hook.
    auto* killer = ground->gameObject()->AddComponent<DestroyOtherOnEnter>();
    Rigidbody2D* c = w.Box("C", {0, 3}, {1, 1});
    Ref<GameObject> cRef(c->gameObject());
    for (int i = 0; i < 100 && cRef; ++i) w.Step();
    EXPECT_FALSE(cRef);
    ASSERT_NE(killer->spawned, nullptr);
    const float y0 = killer->spawned->transform().Position().y;
    w.Step(5);
    EXPECT_LT(killer->spawned->transform().Position().y, y0);  // the new body simulates
    EXPECT_GE(groundProbe->Count("enter"), 2);
}

TEST(ContactReports, DisablingAColliderEndsItsContactsAtOnceAndEnablingBeginsThemAgain) {
    PhysicsTestWorld w;
    w.Ground({0, 0}, {10, 1});
    Rigidbody2D* box = w.Box("Box", {0, 1.0f}, {1, 1});
    auto* probe = box->gameObject()->AddComponent<ContactProbe>();
    w.Step(20);
    ASSERT_EQ(probe->Count("enter"), 1);
    auto* collider = box->gameObject()->GetComponent<BoxCollider2D>();
    collider->SetEnabled(false);
    EXPECT_EQ(probe->Count("exit"), 1);  // before any further step
    EXPECT_EQ(box->Mass(), 1.0f);
    collider->SetEnabled(true);
    w.Step();
    EXPECT_EQ(probe->Count("enter"), 2);
}

namespace {
/// On landing: re-parents itself under a carrier body, switches the ground off and kicks the
/// carrier, all from inside the hook.
class RearrangeOnEnter : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override {
        if (done) return;
        done = true;
        c.collider()->SetEnabled(false);
        gameObject()->transform().SetParent(&carrier->transform());
        carrier->GetComponent<Rigidbody2D>()->SetVelocity({0, 2});
    }
    GameObject* carrier = nullptr;
    bool done = false;
};
} // namespace

TEST(ContactReports, HooksMayDisableReparentAndSetVelocities) {
    PhysicsTestWorld w;
    BoxCollider2D* ground = w.Ground({0, 0}, {10, 1});
    GameObject* carrier = w.Object("Carrier", {5, 5});
    auto* carrierBody = carrier->AddComponent<Rigidbody2D>();
    carrierBody->SetGravityScale(0.0f);
    Rigidbody2D* box = w.Box("Box", {0, 1.5f}, {1, 1});
    auto* hook = box->gameObject()->AddComponent<RearrangeOnEnter>();
    hook->carrier = carrier;
    auto* probe = box->gameObject()->AddComponent<ContactProbe>();
    for (int i = 0; i < 60 && !hook->done; ++i) w.Step();
    ASSERT_TRUE(hook->done);
    EXPECT_FALSE(ground->IsInWorld());
    EXPECT_EQ(probe->Count("exit"), 1);  // the ground's collider went away with both sides alive
    EXPECT_EQ(box->transform().Parent(), &carrier->transform());
    w.Step(10);
    EXPECT_NEAR(carrierBody->Velocity().y, 2.0f, 1e-4f);
    EXPECT_LT(box->Position().y, 1.0f);  // its own body still falls, the ground is off
}
