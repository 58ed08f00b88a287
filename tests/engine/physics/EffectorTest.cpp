#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;
using physics_test::PhysicsTestWorld;

TEST(Effectors, SurfaceEffectorPushesARestingBoxAlongASlipperySurface) {
    for (float speed : {-3.0f, 3.0f}) {
        PhysicsTestWorld w;
        // A slippery head-like platform, as the game's lowest friction.
        BoxCollider2D* head = w.Ground({0, 0}, {20, 1}, 0.05f);
        head->SetUsedByEffector(true);
        auto* effector = head->gameObject()->AddComponent<SurfaceEffector2D>();
        Rigidbody2D* box = w.Box("Wig", {0, 0.75f}, {0.5f, 0.5f}, 0.05f);
        w.Step(20);  // at rest
        ASSERT_NEAR(box->Velocity().x, 0.0f, 1e-3f);
        effector->SetSpeed(speed);
        w.Step(50);
        // Positive speed runs clockwise round the collider: rightwards on its top face.
        EXPECT_NEAR(box->Velocity().x, speed, 0.1f * std::fabs(speed)) << "speed " << speed;
        EXPECT_GT(box->Position().x * speed, 1.0f);
        EXPECT_NEAR(box->Position().y, 0.75f, 0.05f);  // still resting on it
    }
}

TEST(Effectors, SurfaceEffectorIgnoresBodiesOffItsMaskAndNeedsUsedByEffector) {
    PhysicsTestWorld w;
    BoxCollider2D* head = w.Ground({0, 0}, {20, 1}, 0.05f);
    auto* effector = head->gameObject()->AddComponent<SurfaceEffector2D>();
    effector->SetSpeed(5.0f);
    Rigidbody2D* box = w.Box("Box", {0, 0.75f}, {0.5f, 0.5f}, 0.05f);
    w.Step(30);
    EXPECT_NEAR(box->Velocity().x, 0.0f, 1e-3f);  // the collider is not used by the effector
    head->SetUsedByEffector(true);
    effector->SetUseColliderMask(true);
    effector->SetColliderMask(1u << 9);  // only layer 9 ("Wall")
    w.Step(30);
    EXPECT_NEAR(box->Velocity().x, 0.0f, 1e-3f);
    box->gameObject()->SetLayer(9);
    w.Step(30);
    EXPECT_GT(box->Velocity().x, 3.0f);
}

TEST(Effectors, AreaEffectorPushesBodiesInsideItsTrigger) {
    PhysicsTestWorld w;
    GameObject* area = w.Object("Dryer", {0, 0});
    auto* zone = area->AddComponent<BoxCollider2D>();
    zone->SetSize({4, 4});
    zone->SetIsTrigger(true);
    zone->SetUsedByEffector(true);
    auto* effector = area->AddComponent<AreaEffector2D>();
    effector->SetForceAngle(90.0f);
    effector->SetForceMagnitude(20.0f);  // against gravity on a 1 kg body: net up
    effector->SetDrag(1.0f);
    Rigidbody2D* inside = w.Box("Inside", {0, 0}, {0.2f, 0.2f});
    Rigidbody2D* outside = w.Box("Outside", {10, 0}, {0.2f, 0.2f});
    w.Step();  // the overlap begins
    const float dt = Time::FIXED_DELTA;
    const float v0 = inside->Velocity().y;
    w.Step();
    // The area's drag, then its force against gravity.
    EXPECT_NEAR(inside->Velocity().y, v0 / (1.0f + dt * 1.0f) + (20.0f - 9.81f) * dt, 1e-4f);
    EXPECT_LT(outside->Velocity().y, 0.0f);
    w.Step(40);
    EXPECT_GT(inside->Position().y, 1.0f);

    // The object's rotation turns the force unless the angle is global.
    area->transform().SetEulerAngles({0, 0, -90});
    inside->transform().SetPosition({0, 0, 0});
    inside->SetVelocity({0, 0});
    w.Step(5);
    EXPECT_GT(inside->Velocity().x, 0.5f);
}

TEST(Effectors, SurfaceEffectorLeavesTriggersPassingThroughItAlone) {
    // A trigger overlapping the surface touches it without contact points, so there is no
    // surface to push it along: it must fall through untouched, even beside a body the
    // effector does push in the same step.
    PhysicsTestWorld w;
    BoxCollider2D* head = w.Ground({0, 0}, {20, 1}, 0.05f);
    head->SetUsedByEffector(true);
    head->gameObject()->AddComponent<SurfaceEffector2D>()->SetSpeed(4.0f);
    Rigidbody2D* cup = w.Box("Cup", {0, 1.0f}, {1.0f, 1.0f});
    cup->gameObject()->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    w.Step();  // the cup's overlap begins first, so the resting box is met before it
    Rigidbody2D* box = w.Box("Wig", {3, 0.75f}, {0.5f, 0.5f}, 0.05f);
    for (int i = 0; i < 60; ++i) {
        w.Step();
        ASSERT_TRUE(std::isfinite(cup->Position().x) && std::isfinite(cup->Velocity().y)) << "step " << i;
        ASSERT_EQ(cup->Velocity().x, 0.0f) << "step " << i;
    }
    EXPECT_EQ(cup->Position().x, 0.0f);
    EXPECT_LT(cup->Position().y, -1.0f);  // fell through
    EXPECT_GT(box->Velocity().x, 3.0f);   // the effector was at work all along
}
