/*
 * Checks how a Rigidbody2D and its colliders turn settings, forces and transform changes into
 * motion, by stepping a small world and comparing with values worked out by hand. Most tests build
 * a box, change it, step, and read the pose or velocity back from the body, the transform or both.
 * The expected numbers rest on a fixed step of 0.02 seconds, of which 50 make one second.
 * Tolerances are wide enough for the solver's rounding and for the margin Box2D keeps around
 * polygons, so a change of step length or solver settings can shift results past them.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;
using physics_test::PhysicsTestWorld;

TEST(Rigidbody2D, AForceAddedOnceActsForOneStep) {
    PhysicsTestWorld w;
    Rigidbody2D* body = w.Box("Box", {0, 0}, {1, 1});
    // With gravity off, the added force is the only thing that can change the velocity.
    body->SetGravityScale(0.0f);
    body->SetAngularDrag(0.0f);
    body->SetMass(2.5f);
    w.Step();
    body->AddForce({10.0f, -5.0f});
    w.Step();
    const float dt = Time::FIXED_DELTA;
    // With a mass of 2.5, one step of 0.02 s gives 10 * 0.02 / 2.5 = 0.08 in x and -0.04 in y.
    EXPECT_NEAR(body->Velocity().x, 10.0f * dt / 2.5f, 1e-6f);
    EXPECT_NEAR(body->Velocity().y, -5.0f * dt / 2.5f, 1e-6f);
    w.Step(3);  // no further change: the force is gone
    EXPECT_NEAR(body->Velocity().x, 10.0f * dt / 2.5f, 1e-6f);

    body->AddForce({5.0f, 0.0f}, ForceMode2D::Impulse);  // an impulse changes it at once
    // An impulse is divided by the mass but not multiplied by the step time: 5 / 2.5 adds 2. It is
    // read back without a step in between.
    EXPECT_NEAR(body->Velocity().x, 10.0f * dt / 2.5f + 2.0f, 1e-5f);
}

TEST(Rigidbody2D, MassComesFromDensityOrIsSetDirectly) {
    PhysicsTestWorld w;
    Rigidbody2D* body = w.Box("Box", {0, 0}, {2, 1});
    EXPECT_FLOAT_EQ(body->Mass(), 1.0f);  // set mass by default
    body->SetUseAutoMass(true);
    body->gameObject()->GetComponent<BoxCollider2D>()->SetDensity(3.0f);
    // The area is 2 * 1 and the density 3, so the mass is 6.
    EXPECT_NEAR(body->Mass(), 6.0f, 1e-4f) << body->AttachedColliders().size();
    body->SetMass(0.5f);
    // Setting a mass by hand also turns the automatic mass off; otherwise the density would
    // overrule it.
    EXPECT_FALSE(body->UseAutoMass());
    EXPECT_FLOAT_EQ(body->Mass(), 0.5f);
    body->SetMass(-1.0f);  // refused
    EXPECT_FLOAT_EQ(body->Mass(), 0.5f);
}

TEST(Rigidbody2D, ABodyWithItsCollidersSwitchedOffKeepsTheirInertiaAndTurnsUnderATorque) {
    PhysicsTestWorld w;
    // A 2 x 1 box of mass 2: I = m (w² + h²) / 12.
    const float inertia = 2.0f * (4.0f + 1.0f) / 12.0f;
    Rigidbody2D* body = w.Box("Box", {0, 0}, {2, 1});
    body->SetMass(2.0f);
    EXPECT_NEAR(body->Inertia(), inertia, 1e-4f);
    // Mass and inertia must outlive the shape: with an inertia of zero, a torque could no longer
    // turn the body.
    body->gameObject()->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_NEAR(body->Mass(), 2.0f, 1e-6f);
    EXPECT_NEAR(body->Inertia(), inertia, 1e-4f);

    // Switched off before the body was ever made, on a child piece: the same.
    GameObject* root = w.Object("Root", {5, 0});
    // The object is inactive while it is put together, so its collider is already off when the
    // body is first made.
    root->SetActive(false);
    Rigidbody2D* late = root->AddComponent<Rigidbody2D>();
    GameObject* piece = w.Object("Piece", {5, 0}, &root->transform());
    auto* box = piece->AddComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    box->SetEnabled(false);
    late->SetMass(2.0f);
    root->SetActive(true);
    EXPECT_NEAR(late->Inertia(), inertia, 1e-4f);

    for (Rigidbody2D* b : {body, late}) {
        b->SetGravityScale(0.0f);
        b->SetAngularDrag(0.0f);
        b->AddTorque(10.0f);
    }
    w.Step();
    // The inertia is 10 / 12, about 0.833, so a torque of 10 gives 12 rad/s². Over 0.02 s that is
    // 0.24 rad/s, or about 13.75 degrees per second, the unit AngularVelocity uses.
    const float expected = 10.0f / inertia * Time::FIXED_DELTA * Mathf::RAD2DEG;
    EXPECT_NEAR(body->AngularVelocity(), expected, 1e-2f);
    EXPECT_NEAR(late->AngularVelocity(), expected, 1e-2f);

    // A body without any collider is a point: nothing to turn.
    Rigidbody2D* bare = w.Object("Bare", {9, 0})->AddComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(bare->Inertia(), 0.0f);
}

TEST(Rigidbody2D, VelocitiesDragGravityScaleAndFrozenAxes) {
    PhysicsTestWorld w;
    Rigidbody2D* body = w.Box("Box", {0, 10}, {1, 1});
    body->SetAngularVelocity(90.0f);
    body->SetAngularDrag(0.0f);
    w.Step(50);  // one second
    EXPECT_NEAR(body->Rotation(), 90.0f, 0.5f);
    EXPECT_NEAR(body->transform().EulerAngles().z, 90.0f, 0.5f);
    // One second of free fall without linear drag: 50 steps of 9.81 * 0.02.
    EXPECT_NEAR(body->Velocity().y, -9.81f, 1e-3f);

    body->SetGravityScale(0.0f);
    body->SetVelocity({3.0f, 0.0f});
    body->SetLinearDrag(1.0f);
    w.Step();
    // Drag divides the velocity by 1 + drag * dt, so 3 becomes 3 / 1.02, about 2.941.
    EXPECT_NEAR(body->Velocity().x, 3.0f / (1.0f + Time::FIXED_DELTA), 1e-4f);

    body->SetFreezeRotation(true);
    body->SetFreezePositionX(true);
    const Vector2 before = body->Position();
    body->SetVelocity({5.0f, 1.0f});
    // The torque and the x velocity of 5 both push against frozen axes, so neither may show in the
    // pose.
    body->AddTorque(100.0f);
    w.Step(10);
    EXPECT_FLOAT_EQ(body->Position().x, before.x);
    // Drag is still 1, so ten steps at a starting speed of 1 cover about 0.18 and not the full
    // 0.2.
    EXPECT_GT(body->Position().y, before.y + 0.1f);  // the free axis still moves
    EXPECT_FLOAT_EQ(body->AngularVelocity(), 0.0f);
}

TEST(Rigidbody2D, KinematicMovesAndTypeChanges) {
    PhysicsTestWorld w;
    Rigidbody2D* mover = w.Box("Mover", {0, 0}, {1, 1});
    mover->SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_TRUE(mover->IsKinematic());
    mover->MovePosition({1.0f, 0.5f});
    mover->MoveRotation(45.0f);
    // MovePosition and MoveRotation reach their targets in this step, unlike SetPosition, which
    // acts at once.
    w.Step();
    EXPECT_NEAR(mover->Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(mover->Position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(mover->Rotation(), 45.0f, 1e-3f);
    EXPECT_NEAR(mover->transform().Position().x, 1.0f, 1e-5f);
    EXPECT_EQ(mover->Velocity(), Vector2(0, 0));  // the move does not leave a velocity behind
    w.Step(10);
    EXPECT_NEAR(mover->Position().y, 0.5f, 1e-5f);  // no gravity on a kinematic body

    // A kinematic body keeps the velocity it had; back to dynamic, gravity acts again.
    mover->SetVelocity({1.0f, 0.0f});
    w.Step(5);
    // Five steps of 0.02 s at speed 1 add 0.1 to the 1.0 reached before.
    EXPECT_NEAR(mover->Position().x, 1.1f, 1e-4f);
    mover->SetIsKinematic(false);
    w.Step(5);
    // Five steps of gravity give about -0.98, well past the limit.
    EXPECT_LT(mover->Velocity().y, -0.5f);
}

TEST(Rigidbody2D, TransformsMovedByCodeMoveBodiesAndStaticColliders) {
    PhysicsTestWorld w;
    BoxCollider2D* ground = w.Ground({0, 0}, {4, 1});
    Rigidbody2D* box = w.Box("Box", {0, 1.0f}, {1, 1});
    w.Step(30);
    ASSERT_NEAR(box->Position().y, 1.0f, 0.02f);
    // Moving the static ground away lets the box fall; moving it back under the box catches it.
    ground->transform().SetPosition({20, 0, 0});
    w.Step(10);
    // Ten steps of free fall take about 0.22 off the height, leaving the box near 0.78.
    EXPECT_LT(box->Position().y, 0.85f);
    GameObject* child = w.Object("Child", {0, 0}, &box->transform());
    child->transform().SetLocalPosition({0, 0, 0});
    box->transform().SetPosition({3, 4, 0});
    // The fall before the move left a downward speed, which is cleared here so that it does not
    // carry on from the new place.
    box->SetVelocity({0, 0});
    w.Step();
    EXPECT_NEAR(box->Position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(child->transform().Position().x, 3.0f, 1e-4f);
    EXPECT_FALSE(box->transform().hasChanged);  // the pose write clears it
}

TEST(Rigidbody2D, RemovingTheBodyLeavesItsCollidersStaticAndAddingOneTakesThem) {
    PhysicsTestWorld w;
    GameObject* o = w.Object("Thing", {0, 5});
    auto* circle = o->AddComponent<CircleCollider2D>();
    EXPECT_EQ(circle->AttachedRigidbody(), nullptr);
    auto* body = o->AddComponent<Rigidbody2D>();
    // The collider was there first, so adding a body has to take over a collider that stood alone
    // until then.
    EXPECT_EQ(circle->AttachedRigidbody(), body);
    ASSERT_EQ(body->AttachedColliders().size(), 1u);
    w.Step(10);
    EXPECT_LT(o->transform().Position().y, 5.0f);
    const float y = o->transform().Position().y;
    w.runtime->DestroyImmediate(body);
    EXPECT_EQ(circle->AttachedRigidbody(), nullptr);
    // Losing the body must not take the collider out of the world: it stays where the fall ended,
    // and the point query below still finds it.
    EXPECT_TRUE(circle->IsInWorld());
    w.Step(10);
    EXPECT_FLOAT_EQ(o->transform().Position().y, y);
    EXPECT_EQ(w.world->OverlapPoint({0, y}), circle);
}

TEST(Rigidbody2D, SettingThePoseTeleportsAtOnce) {
    PhysicsTestWorld w;
    Rigidbody2D* body = w.Box("Box", {0, 0}, {1, 1});
    body->SetPosition({4, 2});
    body->SetRotation(30.0f);
    // Read before any step, so these checks fail if the pose is only queued for the next one.
    EXPECT_EQ(body->Position(), Vector2(4, 2));
    EXPECT_NEAR(body->Rotation(), 30.0f, 1e-4f);
    EXPECT_NEAR(body->transform().Position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(body->WorldCenterOfMass().x, 4.0f, 1e-5f);
    w.Step();
    EXPECT_NEAR(body->Position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(body->Rotation(), 30.0f, 1e-3f);
}

TEST(Rigidbody2D, InterpolationShowsInBetweenPosesWithoutChangingTheMotion) {
    PhysicsTestWorld w;
    Rigidbody2D* smooth = w.Box("Smooth", {0, 10}, {0.5f, 0.5f});
    smooth->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
    Rigidbody2D* plain = w.Box("Plain", {5, 10}, {0.5f, 0.5f});
    Rigidbody2D* ahead = w.Box("Ahead", {-5, 10}, {0.5f, 0.5f});
    ahead->SetInterpolation(RigidbodyInterpolation2D::Extrapolate);
    bool sawInBetween = false;
    for (int frame = 0; frame < 120; ++frame) {
        // A frame lasts about 0.0167 s and a step 0.02 s, so some frames run no step and the shown
        // pose has to be worked out between steps.
        w.runtime->Step(1.0f / 60.0f);  // frames and steps no longer line up
        // The bodies move exactly alike; only what the transform shows differs.
        ASSERT_FLOAT_EQ(smooth->Position().y, plain->Position().y) << frame;
        ASSERT_FLOAT_EQ(ahead->Position().y, plain->Position().y) << frame;
        const float shown = smooth->transform().Position().y;
        const float truth = smooth->Position().y;
        EXPECT_GE(shown, truth - 1e-5f);  // falling: in between lies above the latest pose
        if (shown > truth + 1e-4f) sawInBetween = true;
        EXPECT_LE(ahead->transform().Position().y, truth + 1e-5f);  // carried on: below it
        EXPECT_FLOAT_EQ(plain->transform().Position().y, plain->Position().y);
    }
    EXPECT_TRUE(sawInBetween);
    // Code that moves an interpolated body's transform still teleports it.
    smooth->transform().SetPosition({0, 20, 0});
    w.Step();
    // Two seconds of falling give a speed near 19.6, so one step takes only about 0.4 off the
    // height of 20. A result near the old height would mean the move was lost.
    EXPECT_GT(smooth->Position().y, 19.0f);
}

// The world box of a collider: a rotated, scaled static box, and a circle on a moving body.
TEST(Collider2D, BoundsAreTheWorldBoxOfTheShapesAndFollowTheBody) {
    PhysicsTestWorld w;
    BoxCollider2D* wall = w.Ground({2.4f, 0.8f}, {1, 1});
    wall->transform().SetLocalScale({0.3f, 7.6f, 1.0f});
    Rigidbody2D* ball = w.Box("Ball", {0, 3}, {0.1f, 0.1f});
    auto* circle = ball->gameObject()->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    circle->SetOffset({1.0f, 0.0f});
    GameObject* loose = w.Object("Loose", {7, 7});
    auto* off = loose->AddComponent<BoxCollider2D>();
    off->SetEnabled(false);
    w.Step();
    // Box2D keeps a skin of 0.01 around polygons.
    const Bounds b = wall->GetBounds();
    // The scale turns the 1 x 1 box into 0.3 x 7.6, so x spans 2.4 ± 0.15 and y spans 0.8 ± 3.8.
    EXPECT_NEAR(b.Min().x, 2.25f, 0.011f);
    EXPECT_NEAR(b.Max().x, 2.55f, 0.011f);
    EXPECT_NEAR(b.Min().y, -3.0f, 0.011f);
    EXPECT_NEAR(b.Max().y, 4.6f, 0.011f);
    wall->transform().SetLocalEulerAngles({0, 0, 90});
    w.Step();
    // A quarter turn swaps the two sizes. The tolerance doubles because the skin adds to both
    // ends.
    EXPECT_NEAR(wall->GetBounds().size.x, 7.6f, 0.021f);
    EXPECT_NEAR(wall->GetBounds().size.y, 0.3f, 0.021f);

    const float y = ball->Position().y;
    // The body stays at x = 0, so the offset of 1 alone places the circle; its width is twice the
    // radius of 0.5.
    EXPECT_NEAR(circle->GetBounds().center.x, 1.0f, 1e-4f);
    EXPECT_NEAR(circle->GetBounds().center.y, y, 1e-4f);
    EXPECT_NEAR(circle->GetBounds().size.x, 1.0f, 1e-4f);
    w.Step(20);
    EXPECT_LT(circle->GetBounds().center.y, y - 0.05f);
    EXPECT_NEAR(circle->GetBounds().center.y, ball->Position().y, 1e-4f);

    EXPECT_FALSE(off->IsInWorld());
    // A collider outside the world has no shapes to measure, so it gives an empty box at its
    // object's position.
    EXPECT_EQ(off->GetBounds().size.x, 0.0f);
    EXPECT_EQ(off->GetBounds().center.x, 7.0f);
}
