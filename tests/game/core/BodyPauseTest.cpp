/*
 * Pauses physics bodies and resumes them, checking that the velocities come back exactly. Pause
 * makes the body kinematic and puts its velocities in a holder component on the same object;
 * Resume copies them back from the first holder, ends the kinematic state and lets that holder go.
 * A used holder leaves the object only at the end of the frame, so the 2D tests step the runtime
 * before they look for holders again.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/Body2DExtension.h"
#include "src/core/BodyExtension.h"
#include "src/core/Velocity2DTmp.h"
#include "src/core/VelocityTmp.h"

using namespace engine;

namespace {
// A runtime with one empty scene, moved on in fixed time steps rather than by a real clock.
struct World {
    Runtime runtime{{WIGDROP_CONTENT_DIR}};
    World() { runtime.CreateScene("Test"); }
    void Step(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(Time::FIXED_DELTA);
    }
};
} // namespace

TEST(Body2DExtension, PauseAndResumeRestoreTheExactVelocities) {
    World w;
    GameObject* piece = w.runtime.CreateObject("Piece");
    auto* body = piece->AddComponent<Rigidbody2D>();
    piece->AddComponent<BoxCollider2D>();
    body->SetVelocity({1.25f, -3.5f});
    body->SetAngularVelocity(123.456f);
    w.Step(3);
    // Read after the three steps, which may have changed the velocities set above: the values at
    // the moment of pausing are the ones that must return.
    const Vector2 v = body->Velocity();
    const float av = body->AngularVelocity();

    Body2DExtension::Pause(body, piece);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->Velocity(), v);  // pausing changes no velocity
    auto* holder = piece->GetComponent<Velocity2DTmp>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Velocity(), v);
    EXPECT_EQ(holder->AngularVelocity(), av);
    // What the wig's pieces do after pausing: hold still; time passes meanwhile.
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    w.Step(20);

    Body2DExtension::Resume(body, piece);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(body->Velocity(), v);
    EXPECT_EQ(body->AngularVelocity(), av);
    w.Step(1);  // the holder goes at the end of the frame
    EXPECT_EQ(piece->GetComponent<Velocity2DTmp>(), nullptr);
}

TEST(Body2DExtension, ResumeWithoutPauseDoesNothingAndTwoPausesLeaveOneHolder) {
    World w;
    GameObject* piece = w.runtime.CreateObject("Piece");
    auto* body = piece->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    body->SetVelocity({2, 0});
    // With no holder on the object there is nothing to restore, so the body keeps its motion.
    Body2DExtension::Resume(body, piece);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(body->Velocity(), Vector2(2, 0));

    Body2DExtension::Pause(body, piece);  // holds (2, 0)
    body->SetVelocity({5, 0});
    Body2DExtension::Pause(body, piece);  // a second holder with (5, 0)
    Body2DExtension::Resume(body, piece);
    EXPECT_EQ(body->Velocity(), Vector2(2, 0));  // from the first holder
    // Resume used up the first holder, which goes when this frame ends; the one with (5, 0) stays
    // on the object.
    w.Step(1);
    auto holders = piece->GetComponents<Velocity2DTmp>();
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0]->Velocity(), Vector2(5, 0));

    Body2DExtension::Pause(nullptr, piece);  // absent arguments: nothing
    Body2DExtension::Resume(body, nullptr);
}

TEST(BodyExtension, PausesAndResumesA3DBody) {
    World w;
    GameObject* o = w.runtime.CreateObject("Thing");
    auto* body = o->AddComponent<Rigidbody>();
    body->SetVelocity({1, 2, 3});
    body->SetAngularVelocity({4, 5, 6});
    BodyExtension::Pause(body, o);
    EXPECT_TRUE(body->IsKinematic());
    // Zeroed while paused, so the (1, 2, 3) read after Resume must come from the stored copy.
    body->SetVelocity({});
    BodyExtension::Resume(body, o);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(body->Velocity(), Vector3(1, 2, 3));
    EXPECT_EQ(body->AngularVelocity(), Vector3(4, 5, 6));
}
