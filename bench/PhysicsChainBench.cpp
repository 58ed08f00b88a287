// One wig-like chain of 30 hinged pieces lying on a head that moves from side to side, stepped
// through the engine (components, transform sync, contact reports) and, for comparison, with
// the same work done by raw Box2D calls.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
constexpr int PIECES = 30;
constexpr float PIECE_LENGTH = 0.3f;
constexpr float PIECE_WIDTH = 0.08f;
constexpr float HEAD_RADIUS = 1.5f;     // a wide, round-ended head: a horizontal capsule
// Half the length of the straight middle part. The whole head is 2 × (2.5 + 1.5) = 8 wide and 3
// high, so the 9-long chain starts with 0.5 hanging over each end.
constexpr float HEAD_HALF_FLAT = 2.5f;
constexpr int SETTLE_STEPS = 100;
// A fixed run (30 s of play) keeps both worlds in the same, comparable state: left to run for
// minutes the chain would creep off the head and the work would change.
constexpr int STEPS = 1500;

// Sways 0.3 to either side, one cycle in about 126 steps. It depends on the step number alone, so
// both benchmarks move their heads along the same path.
float HeadX(int step) { return 0.3f * std::sin(static_cast<float>(step) * 0.05f); }
float PieceX(int i) { return -0.5f * PIECES * PIECE_LENGTH + PIECE_LENGTH * (static_cast<float>(i) + 0.5f); }
// The chain starts just clear of the head: a piece's lower side is at 1.6 - 0.04 = 1.56, the
// head's top at 1.5.
constexpr float CHAIN_Y = HEAD_RADIUS + 0.1f;

/// A hair piece that counts the contacts it is told about, as the game's pieces do.
class CountingPiece : public engine::Component {
public:
    void OnCollisionEnter2D(const engine::Collision2D& c) override { touches += c.contactCount(); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { touches += c.contactCount(); }
    int touches = 0;
};
} // namespace

static void BM_ChainEngine(benchmark::State& state) {
    using namespace engine;
    Runtime runtime({WIGDROP_CONTENT_DIR});
    runtime.CreateScene("Bench");
    GameObject* head = runtime.CreateObject("Head");
    head->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* skull = head->AddComponent<CapsuleCollider2D>();
    skull->SetDirection(CapsuleDirection2D::Horizontal);
    skull->SetSize({2.0f * (HEAD_HALF_FLAT + HEAD_RADIUS), 2.0f * HEAD_RADIUS});
    skull->SetSharedMaterial(PhysicsMaterial2D::Create(0.2f, 0.0f));
    GameObject* wig = runtime.CreateObject("Wig");
    auto hair = PhysicsMaterial2D::Create(0.2f, 0.0f);
    Rigidbody2D* previous = nullptr;
    for (int i = 0; i < PIECES; ++i) {
        GameObject* piece = runtime.CreateObject("Piece", &wig->transform());
        piece->transform().SetPosition({PieceX(i), CHAIN_Y, 0});
        // Turned by -90 degrees, the local y axis, along which the piece is long, points to +x.
        // Local (0, -0.15) is therefore the left end, where the hinge to the previous piece goes.
        piece->transform().SetEulerAngles({0, 0, -90});
        auto* body = piece->AddComponent<Rigidbody2D>();
        auto* box = piece->AddComponent<BoxCollider2D>();
        box->SetSize({PIECE_WIDTH, PIECE_LENGTH});
        box->SetSharedMaterial(hair);
        piece->AddComponent<CountingPiece>();
        // The first piece has nothing to its left, so 30 pieces get 29 hinges.
        if (previous) {
            auto* hinge = piece->AddComponent<HingeJoint2D>();
            hinge->SetAnchor({0, -PIECE_LENGTH * 0.5f});
            hinge->SetConnectedBody(previous);
        }
        previous = body;
    }
    int step = 0;
    auto frame = [&] {
        head->transform().SetPosition({HeadX(step++), 0, 0});
        runtime.Step(Time::FIXED_DELTA);
    };
    // Untimed steps let the chain drop onto the head first. The step counter runs on, so the timed
    // loop starts at step 100 of the sway.
    for (int i = 0; i < SETTLE_STEPS; ++i) frame();
    double touching = 0.0;
    for (auto _ : state) {
        frame();
        touching += static_cast<double>(PhysicsWorld2D::Get().TouchingPairCount());
    }
    // Average touching pairs per step, reported by both benchmarks: the times compare fairly only
    // while these figures are close.
    state.counters["touching"] = touching / static_cast<double>(state.iterations());
}
// The iteration count is fixed rather than chosen by the library, and each of the five repetitions
// builds a new world and settles it again.
BENCHMARK(BM_ChainEngine)->Unit(benchmark::kMicrosecond)->Iterations(STEPS)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_ChainRaw(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, -9.81f));
    b2BodyDef headDef;
    headDef.type = b2_kinematicBody;
    b2Body* head = world.CreateBody(&headDef);
    b2PolygonShape top;
    top.SetAsBox(HEAD_HALF_FLAT, HEAD_RADIUS);
    // Box2D has no capsule shape, so a box with a circle at each end makes the same outline.
    // CreateFixture copies the shape, which lets one fixture definition serve all three.
    b2CircleShape ends[2];
    b2FixtureDef skullFixture;
    skullFixture.friction = 0.2f;
    skullFixture.shape = &top;
    head->CreateFixture(&skullFixture);
    for (int side = 0; side < 2; ++side) {
        ends[side].m_radius = HEAD_RADIUS;
        ends[side].m_p.Set(side ? HEAD_HALF_FLAT : -HEAD_HALF_FLAT, 0.0f);
        skullFixture.shape = &ends[side];
        head->CreateFixture(&skullFixture);
    }
    std::vector<b2Body*> pieces;
    for (int i = 0; i < PIECES; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(PieceX(i), CHAIN_Y);
        def.angle = -0.5f * b2_pi;
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(PIECE_WIDTH * 0.5f, PIECE_LENGTH * 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1.0f;
        fd.friction = 0.2f;
        body->CreateFixture(&fd);
        b2MassData md;
        body->GetMassData(&md);
        // Gives the piece mass 1 while keeping its shape's inertia in proportion. Density 1 yields
        // a mass of 0.08 × 0.3 = 0.024, so the inertia grows about 42 times. It must be scaled
        // before the old mass is overwritten.
        md.I *= 1.0f / md.mass;
        md.mass = 1.0f;
        body->SetMassData(&md);
        if (!pieces.empty()) {
            b2RevoluteJointDef jd;
            // Initialize takes a world point and derives both local anchors from the bodies'
            // current poses, so both pieces must already be in place.
            jd.Initialize(pieces.back(), body, body->GetWorldPoint(b2Vec2(0, -PIECE_LENGTH * 0.5f)));
            world.CreateJoint(&jd);
        }
        pieces.push_back(body);
    }
    const int velocityIterations = engine::PhysicsWorld2D::DEFAULT_VELOCITY_ITERATIONS;
    const int positionIterations = engine::PhysicsWorld2D::DEFAULT_POSITION_ITERATIONS;
    int step = 0;
    float sink = 0.0f;
    int touched = 0;
    auto frame = [&] {
        head->SetTransform(b2Vec2(HeadX(step++), 0.0f), 0.0f);
        // SetTransform doesn't wake the bodies resting on the head. Without this, pieces that had
        // fallen asleep would stay still while the head moved under them.
        for (b2ContactEdge* ce = head->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
        world.Step(engine::Time::FIXED_DELTA, velocityIterations, positionIterations);
        for (b2Body* b : pieces) {
            const b2Vec2 p = b->GetPosition();
            sink += p.x + p.y + b->GetAngle();
        }
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            // The world's list also holds pairs whose bounding boxes merely overlap. Contacts are
            // per fixture, so a piece touching both the box and a circle counts twice.
            if (!c->IsTouching()) continue;
            ++touched;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            sink += wm.normal.x * static_cast<float>(c->GetManifold()->pointCount);
        }
    };
    for (int i = 0; i < SETTLE_STEPS; ++i) frame();
    double touching = 0.0;
    for (auto _ : state) {
        // Cleared each step, which also drops what the settling steps had added up.
        touched = 0;
        frame();
        touching += touched;
    }
    // Using the sum keeps the compiler from discarding the pose and manifold reads that fed it.
    benchmark::DoNotOptimize(sink);
    state.counters["touching"] = touching / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ChainRaw)->Unit(benchmark::kMicrosecond)->Iterations(STEPS)->Repetitions(5)->ReportAggregatesOnly(true);
