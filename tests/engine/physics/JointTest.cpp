#include <gtest/gtest.h>

#include <box2d/b2_world.h>

#include <cmath>

#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;
using physics_test::PhysicsTestWorld;

namespace {
constexpr int PIECES = 30;
constexpr float PIECE_LENGTH = 0.3f;

/// A chain of hair-like pieces hanging from a fixed world point at (0, 10), each joined to the
/// one above at its top end.
std::vector<Rigidbody2D*> HangChain(PhysicsTestWorld& w) {
    std::vector<Rigidbody2D*> pieces;
    for (int i = 0; i < PIECES; ++i) {
        const float y = 10.0f - PIECE_LENGTH * (static_cast<float>(i) + 0.5f);
        Rigidbody2D* body = w.Box("Piece" + std::to_string(i), {0, y}, {0.08f, PIECE_LENGTH});
        auto* hinge = body->gameObject()->AddComponent<HingeJoint2D>();
        hinge->SetAnchor({0, PIECE_LENGTH * 0.5f});
        if (!pieces.empty()) hinge->SetConnectedBody(pieces.back());
        pieces.push_back(body);
    }
    return pieces;
}

float ChainSpan(const std::vector<Rigidbody2D*>& pieces) {
    // From the fixed point to the lower end of the last piece.
    const Vector3 end = pieces.back()->transform().TransformPoint({0, -PIECE_LENGTH * 0.5f, 0});
    const float dx = end.x - 0.0f;
    const float dy = end.y - 10.0f;
    return std::sqrt(dx * dx + dy * dy);
}
} // namespace

TEST(Joints, AHangingChainOfThirtyHingesStretchesLessThanThreePercent) {
    PhysicsTestWorld w;
    auto pieces = HangChain(w);
    w.Step(200);  // four seconds: settled
    const float rest = PIECES * PIECE_LENGTH;
    const float span = ChainSpan(pieces);
    ::testing::Test::RecordProperty("stretchPercent", std::to_string((span / rest - 1.0f) * 100.0f));
    EXPECT_LT(span / rest - 1.0f, 0.03f) << "span " << span << " of " << rest;
    EXPECT_GT(span / rest, 0.97f);  // and it really hangs straight down
    for (Rigidbody2D* p : pieces) EXPECT_NEAR(p->Position().x, 0.0f, 0.05f);
}

TEST(Joints, HingeLimitsHoldAndCanBeChanged) {
    PhysicsTestWorld w;
    // A lever pinned at its left end to the world: gravity swings it down until the limit.
    Rigidbody2D* lever = w.Box("Lever", {1, 5}, {2, 0.1f});
    auto* hinge = lever->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1, 0});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 10});
    w.Step(100);
    EXPECT_NEAR(hinge->JointAngle(), -30.0f, 1.0f);
    EXPECT_NEAR(lever->Rotation(), -30.0f, 1.0f);
    // The pin stays where it was.
    const Vector3 pin = lever->transform().TransformPoint({-1, 0, 0});
    EXPECT_NEAR(pin.x, 0.0f, 0.01f);
    EXPECT_NEAR(pin.y, 5.0f, 0.01f);
    hinge->SetUseLimits(false);
    w.Step(100);
    EXPECT_LT(hinge->JointAngle(), -60.0f);
}

TEST(Joints, ConnectedBodiesComeAndGoWithoutDanglingJoints) {
    PhysicsTestWorld w;
    Rigidbody2D* top = w.Box("Top", {0, 5}, {0.2f, 0.2f});
    top->SetBodyType(RigidbodyType2D::Kinematic);
    Rigidbody2D* bottom = w.Box("Bottom", {0, 4}, {0.2f, 0.2f});
    auto* hinge = bottom->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(top);
    w.Step(20);
    EXPECT_TRUE(hinge->IsActive());
    EXPECT_NEAR(bottom->Position().y, 4.0f, 0.01f);
    EXPECT_NEAR(hinge->ConnectedAnchor().y, -1.0f, 1e-4f);  // auto-configured in Top's frame

    // The connected body goes away: the joint goes slack, the piece falls.
    w.runtime->DestroyImmediate(top->gameObject());
    EXPECT_FALSE(hinge->IsActive());
    w.Step(20);
    EXPECT_FALSE(hinge->IsActive());
    EXPECT_LT(bottom->Position().y, 3.8f);

    // Cleared on purpose: tied to the world where the anchor is now.
    hinge->SetConnectedBody(nullptr);
    w.Step();
    EXPECT_TRUE(hinge->IsActive());
    const float y = bottom->Position().y;
    bottom->SetVelocity({0, 0});
    w.Step(30);
    EXPECT_NEAR(bottom->Position().y, y, 0.05f);

    // The joint's own body goes away with its object: nothing is left behind in Box2D.
    const int before = w.world->Box2DWorld().GetJointCount();
    EXPECT_EQ(before, 1);
    w.runtime->DestroyImmediate(bottom->gameObject());
    EXPECT_EQ(w.world->Box2DWorld().GetJointCount(), 0);
    w.Step(5);
}

TEST(Joints, DistanceJointHoldsItsDistanceOrOnlyItsLongest) {
    PhysicsTestWorld w;
    Rigidbody2D* anchor = w.Box("Anchor", {0, 5}, {0.2f, 0.2f});
    anchor->SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D* bob = w.Box("Bob", {2, 5}, {0.2f, 0.2f});
    auto* rod = bob->gameObject()->AddComponent<DistanceJoint2D>();
    rod->SetConnectedBody(anchor);
    w.Step();
    EXPECT_NEAR(rod->Distance(), 2.0f, 1e-4f);  // measured when made
    for (int i = 0; i < 100; ++i) {
        w.Step();
        const Vector2 d = bob->Position() - anchor->Position();
        ASSERT_NEAR(d.Magnitude(), 2.0f, 0.02f) << "step " << i;
    }

    // A rope: slack while closer, never longer.
    Rigidbody2D* weight = w.Box("Weight", {5, 5}, {0.2f, 0.2f});
    auto* rope = weight->gameObject()->AddComponent<DistanceJoint2D>();
    rope->SetConnectedBody(anchor);
    rope->SetMaxDistanceOnly(true);
    rope->SetDistance(3.0f);
    w.Step(150);
    const Vector2 d = weight->Position() - anchor->Position();
    EXPECT_NEAR(d.Magnitude(), 3.0f, 0.03f);
    EXPECT_LT(weight->Position().y, 3.0f);  // it fell until the rope was taut
}
