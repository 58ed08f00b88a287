/*
 * Checks that physics components described in JSON scenes come out as configured, and that faulty
 * descriptions are refused with a useful message. The first test loads a fixture scene, compares
 * its components with the expected values and then simulates it to see that the parts work
 * together. The second writes one small faulty scene after another to a temporary directory and
 * builds each through the runtime's content library. Both start a Runtime with their own directory
 * listed before the project's content directory. The numbers in the first test mirror the fixture,
 * so the two must change together.
 */
#include <gtest/gtest.h>

#include <box2d/b2_world.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentLibrary.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;

namespace {
const std::string FIXTURES = std::string(WIGDROP_TEST_DIR) + "/engine/physics/fixtures";
}

TEST(PhysicsContent, AFixtureSceneBuildsBodiesCollidersJointsAndEffectors) {
    Runtime rt({FIXTURES, WIGDROP_CONTENT_DIR});
    // Everything below looks objects up by name and dereferences them, so the test has to stop
    // here if the scene did not load.
    ASSERT_TRUE(rt.LoadSceneNow("PhysicsFixture"));
    PhysicsWorld2D& world = PhysicsWorld2D::Get();

    GameObject* head = rt.FindGameObject("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->GetComponent<Rigidbody2D>()->IsKinematic());
    auto* headCollider = head->GetComponent<CircleCollider2D>();
    EXPECT_FLOAT_EQ(headCollider->Radius(), 1.0f);
    EXPECT_TRUE(headCollider->UsedByEffector());
    ASSERT_NE(headCollider->SharedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(headCollider->Friction(), 0.05f);
    EXPECT_FLOAT_EQ(head->GetComponent<SurfaceEffector2D>()->ForceScale(), 0.2f);

    GameObject* p0 = rt.FindGameObject("Piece0");
    GameObject* p1 = rt.FindGameObject("Piece1");
    GameObject* tail = rt.FindGameObject("Tail");
    ASSERT_TRUE(p0 && p1 && tail);
    EXPECT_FLOAT_EQ(p0->GetComponent<Rigidbody2D>()->Mass(), 0.5f);
    EXPECT_EQ(p0->GetComponent<CapsuleCollider2D>()->ShapeCount(), 3u);
    auto* hinge = p1->GetComponent<HingeJoint2D>();
    // Comparing pointers shows that the reference was resolved to the very body of Piece0, not to
    // a copy or a body of the same kind.
    EXPECT_EQ(hinge->ConnectedBody(), p0->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(hinge->UseLimits());
    EXPECT_EQ(hinge->Limits(), Vector2(-20, 20));
    EXPECT_TRUE(hinge->IsActive());
    auto* rope = tail->GetComponent<DistanceJoint2D>();
    EXPECT_FLOAT_EQ(rope->Distance(), 0.5f);
    EXPECT_TRUE(rope->MaxDistanceOnly());
    EXPECT_EQ(tail->GetComponent<Rigidbody2D>()->CollisionDetection(), CollisionDetectionMode2D::Continuous);
    EXPECT_EQ(tail->GetComponent<PolygonCollider2D>()->ShapeCount(), 1u);

    GameObject* line = rt.FindGameObject("GameOverLine");
    EXPECT_TRUE(line->GetComponent<EdgeCollider2D>()->IsTrigger());
    auto* area = line->GetComponent<AreaEffector2D>();
    // Bit n of a mask stands for layer n, so 1 means layer 0 alone.
    EXPECT_EQ(area->ColliderMask(), 1u);
    EXPECT_FLOAT_EQ(area->ForceAngle(), 45.0f);

    // The hinge on Piece1 and the rope on Tail.
    EXPECT_EQ(world.Box2DWorld().GetJointCount(), 2);
    // The wig falls onto the head and stays on it.
    for (int i = 0; i < 60; ++i) rt.Step(Time::FIXED_DELTA);
    // Sixty steps of 0.02 s make 1.2 s, in which a free fall covers about 7 units, so a piece that
    // missed the head would show.
    EXPECT_GT(p0->transform().Position().y, 0.5f);
    EXPECT_GT(world.TouchingPairCount(), 0u);
    // The rope allows 0.5 at most. The other 0.05 is tolerance for the solver.
    EXPECT_LE((tail->transform().Position() - p1->transform().Position()).Magnitude(), 0.55f);
}

TEST(PhysicsContent, BadPhysicsFieldsAreClearErrors) {
    // The process id keeps test processes running at the same time out of each other's files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("wigdrop-physics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    Runtime rt({dir.string(), WIGDROP_CONTENT_DIR});
    ContentLibrary& content = rt.Content();
    int n = 0;
    // Each scene has one fault, and expect is a word the error must contain: the field, the
    // enclosing object for an unknown key, or the name that could not be found.
    struct Case {
        const char* json;
        const char* expect;
    } cases[] = {
        {R"({"objects":[{"components":[{"type":"BoxCollider2D","material":{"friction":-1}}]}]})", "friction"},
        {R"({"objects":[{"components":[{"type":"BoxCollider2D","material":{"grip":1}}]}]})", "material"},
        {R"({"objects":[{"components":[{"type":"Rigidbody2D","bodyType":"Floating"}]}]})", "bodyType"},
        {R"({"objects":[{"components":[{"type":"HingeJoint2D","connectedBody":"nobody"}]}]})", "nobody"},
    };
    for (const Case& c : cases) {
        const std::string name = "Bad" + std::to_string(n++);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before BuildScene reads it.
        std::ofstream(dir / "scenes" / (name + ".json")) << c.json;
        StagedTree tree;
        // Declared inside the loop so that a message left from one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(content.BuildScene(name, tree, error)) << c.json;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}
