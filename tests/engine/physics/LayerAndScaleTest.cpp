#include <gtest/gtest.h>

#include "engine/content/Settings.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;
using physics_test::ContactProbe;
using physics_test::PhysicsTestWorld;

TEST(Layers, TheSettingsMatrixKeepsLayersApartAcrossAllThirtyTwo) {
    PhysicsTestWorld w;
    const Settings& settings = w.runtime->GetSettings();
    const int ui = settings.LayerFromName("UI");
    const int hat = settings.LayerFromName("Hat");
    ASSERT_GE(ui, 0);
    ASSERT_FALSE(w.world->LayersCollide(ui, 0));  // "ignoreCollisions": UI with Default
    BoxCollider2D* ground = w.Ground({0, 0}, {10, 1});
    Rigidbody2D* uiBox = w.Box("UiBox", {-2, 2}, {1, 1});
    uiBox->gameObject()->SetLayer(ui);
    Rigidbody2D* hatBox = w.Box("HatBox", {2, 2}, {1, 1});
    hatBox->gameObject()->SetLayer(hat);  // layer 16: beyond Box2D's own 16 filter bits
    w.Step(60);
    EXPECT_LT(uiBox->Position().y, -1.0f);        // fell through the ground
    EXPECT_NEAR(hatBox->Position().y, 1.0f, 0.05f);  // rests on it

    // A layer changed by code takes effect before the next step; the matrix can be changed too.
    hatBox->gameObject()->SetLayer(31);
    w.world->SetLayersCollide(31, 0, false);
    w.Step(30);
    EXPECT_LT(hatBox->Position().y, 0.0f);
    (void)ground;
}

TEST(ScaleChanges, AWorldScaleChangeResizesCollidersAndJointAnchors) {
    PhysicsTestWorld w;
    GameObject* wig = w.Object("Wig", {0, 5});
    wig->transform().SetLocalScale({0.1f, 0.1f, 1.0f});
    GameObject* a = w.Object("A", {0, 5}, &wig->transform());
    a->transform().SetLocalPosition({0, 0, 0});
    auto* body = a->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = a->AddComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    GameObject* b = w.Object("B", {0, 0}, &wig->transform());
    b->transform().SetLocalPosition({0, -2, 0});
    b->AddComponent<Rigidbody2D>();
    b->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* hinge = b->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({0, 2});
    hinge->SetConnectedBody(body);
    w.Step();
    EXPECT_TRUE(box->OverlapPoint({0.09f, 5.0f}));
    EXPECT_FALSE(box->OverlapPoint({0.11f, 5.0f}));

    wig->transform().SetLocalScale({0.7f, 0.7f, 1.0f});  // it grows in flight
    w.Step();
    EXPECT_TRUE(box->OverlapPoint({0.69f, 5.0f}));
    EXPECT_FALSE(box->OverlapPoint({0.71f, 5.0f}));
    EXPECT_TRUE(box->OverlapPoint({0.0f, 5.34f}));
    w.Step(30);
    // The hinge's anchors grew too: B hangs 2 local units (1.4 world units) below A.
    EXPECT_NEAR((b->transform().Position() - a->transform().Position()).Magnitude(), 1.4f, 0.02f);
    auto* circle = b->GetComponent<CircleCollider2D>();
    const Vector3 c = b->transform().Position();
    EXPECT_TRUE(circle->OverlapPoint({c.x + 0.34f, c.y}));
    EXPECT_FALSE(circle->OverlapPoint({c.x + 0.36f, c.y}));
}

TEST(Shapes, EveryColliderKindMakesItsShape) {
    PhysicsTestWorld w;
    GameObject* o = w.Object("Shapes", {0, 0});
    auto* capsule = o->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({1, 3});
    EXPECT_EQ(capsule->ShapeCount(), 3u);  // a box and two round ends
    EXPECT_TRUE(capsule->OverlapPoint({0, 1.45f}));
    EXPECT_FALSE(capsule->OverlapPoint({0.45f, 1.45f}));  // the corner is rounded off

    GameObject* p = w.Object("Poly", {5, 0});
    auto* poly = p->AddComponent<PolygonCollider2D>();
    // An L: concave, cut into triangles; either winding works.
    poly->SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
    EXPECT_GE(poly->ShapeCount(), 4u);
    EXPECT_TRUE(poly->OverlapPoint({5.5f, 1.5f}));
    EXPECT_TRUE(poly->OverlapPoint({6.5f, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({6.5f, 1.5f}));
    poly->SetPoints({{0, 0}, {1e-5f, 0}, {0, 1e-5f}});  // degenerate: dropped, no Box2D assert
    EXPECT_EQ(poly->ShapeCount(), 0u);

    // An edge line catches a falling box from above.
    GameObject* e = w.Object("Edge", {0, -5});
    e->AddComponent<EdgeCollider2D>()->SetPoints({{-3, 0}, {0, -0.5f}, {3, 0}});
    Rigidbody2D* box = w.Box("Box", {10, -3}, {0.5f, 0.5f});
    box->transform().SetPosition({0, -3, 0});
    auto* probe = box->gameObject()->AddComponent<ContactProbe>();
    w.Step(100);
    EXPECT_EQ(probe->Count("enter"), 1);
    EXPECT_GT(box->Position().y, -6.0f);
}

TEST(Materials, ChangesTakeEffectAtOnceForSharedAndReplacedMaterials) {
    PhysicsTestWorld w;
    BoxCollider2D* ground = w.Ground({0, 0}, {40, 1}, 1.0f);
    Rigidbody2D* box = w.Box("Slider", {-15, 1.0f}, {1, 1}, 1.0f);
    w.Step(10);
    // Sliding on a rough floor: friction brakes it.
    box->SetVelocity({6, 0});
    w.Step(5);
    EXPECT_LT(box->Velocity().x, 5.5f);
    // The ground's shared material becomes ice: the very next steps keep the speed.
    ground->SharedMaterial()->SetFriction(0.0f);
    box->SetVelocity({6, 0});
    w.Step(5);
    EXPECT_NEAR(box->Velocity().x, 6.0f, 1e-3f);
    // A new material on the box (the game's friction step) also counts at once.
    auto* boxCollider = box->gameObject()->GetComponent<BoxCollider2D>();
    ground->SetSharedMaterial(PhysicsMaterial2D::Create(1.0f, 0.0f));
    boxCollider->SetSharedMaterial(PhysicsMaterial2D::Create(0.0f, 0.0f));
    w.Step(5);
    EXPECT_NEAR(box->Velocity().x, 6.0f, 1e-3f);  // sqrt(1 × 0) = 0
    EXPECT_FLOAT_EQ(boxCollider->Friction(), 0.0f);
}

TEST(ChildColliders, FollowTheirObjectRelativeToTheBody) {
    PhysicsTestWorld w;
    GameObject* head = w.Object("Head", {0, 0});
    auto* body = head->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* skin = w.Object("Skin", {0, 0}, &head->transform());
    auto* collider = skin->AddComponent<CircleCollider2D>();
    collider->SetRadius(0.5f);
    EXPECT_EQ(collider->AttachedRigidbody(), body);
    skin->transform().SetLocalPosition({2, 0, 0});
    skin->transform().SetLocalScale({2, 2, 1});
    w.Step();
    EXPECT_TRUE(collider->OverlapPoint({2.9f, 0}));
    EXPECT_FALSE(collider->OverlapPoint({0, 0}));
    // Moving the head carries the child collider along.
    head->transform().SetPosition({0, 3, 0});
    w.Step();
    EXPECT_TRUE(collider->OverlapPoint({2.0f, 3.0f}));
    // Re-parented out of the body: the collider becomes static where it stands.
    skin->transform().SetParent(nullptr);
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    head->transform().SetPosition({0, -10, 0});
    w.Step();
    EXPECT_TRUE(collider->OverlapPoint({2.0f, 3.0f}));
}
