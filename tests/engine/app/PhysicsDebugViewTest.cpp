#include <gtest/gtest.h>

#include "engine/app/PhysicsDebugView.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using namespace rendertest;

namespace {
// 100 pixels per unit, the origin at the screen's centre (see RenderWorld).
int Px(float wx) { return static_cast<int>(270 + wx * 100); }
int Py(float wy) { return static_cast<int>(480 - wy * 100); }

constexpr std::array<int, 3> STATIC_GREEN{127, 229, 127}, ANCHOR_CYAN{102, 229, 255}, CONTACT_RED{255, 51, 51},
    EFFECTOR_ORANGE{255, 140, 0};

// Whether a pixel within `radius` of (x, y) has the colour: lines are two pixels wide and
// their rounding to pixels is SDL's business.
bool SeenNear(const Picture& pic, int x, int y, std::array<int, 3> color, int radius = 2) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (Near(pic.At(x + dx, y + dy), color, 12)) return true;
        }
    }
    return false;
}

// A static floor, a ball resting on it, a lever hinged to the world and an area pushing right.
struct PhysicsScene {
    explicit PhysicsScene(RenderWorld& w) {
        w.Object("Floor", {0, -2, 0})->AddComponent<BoxCollider2D>()->SetSize({4.0f, 0.4f});
        GameObject* ball = w.Object("Ball", {0, -1.3f, 0});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        GameObject* lever = w.Object("Lever", {2, 2, 0});
        lever->AddComponent<Rigidbody2D>();
        lever->AddComponent<BoxCollider2D>()->SetSize({1.0f, 0.1f});
        lever->AddComponent<HingeJoint2D>()->SetAnchor({-0.5f, 0.0f});
        GameObject* area = w.Object("Wind", {-1.5f, 2.5f, 0});
        auto* box = area->AddComponent<BoxCollider2D>();
        box->SetSize({0.4f, 0.4f});
        box->SetIsTrigger(true);
        box->SetUsedByEffector(true);
        auto* effector = area->AddComponent<AreaEffector2D>();
        effector->SetForceMagnitude(5.0f);
        effector->SetUseGlobalAngle(true);
    }
};

struct ViewWorld {
    ViewWorld() : scene(w) { w.runtime.AddSubsystem(&view); }
    ~ViewWorld() { w.runtime.RemoveSubsystem(&view); }
    RenderWorld w;
    PhysicsScene scene;
    PhysicsDebugView view;
};
} // namespace

TEST(PhysicsDebugView, DrawsCollidersJointsContactsAndEffectorsOnlyWhileShown) {
    ViewWorld v;
    v.w.Step(30);  // the ball settles on the floor
    struct Probe {
        const char* what;
        int x, y;
        std::array<int, 3> color;
    };
    const Probe probes[] = {
        {"the floor's top edge", Px(1.5f), Py(-1.8f), STATIC_GREEN},
        {"the hinge's anchor", Px(1.5f), Py(2.0f), ANCHOR_CYAN},
        {"the ball's contact with the floor", Px(0.0f), Py(-1.8f), CONTACT_RED},
        {"the wind's arrow, right of its centre", Px(-1.2f), Py(2.5f), EFFECTOR_ORANGE},
    };
    {
        auto hidden = v.w.Capture();
        for (const Probe& p : probes) EXPECT_FALSE(SeenNear(*hidden, p.x, p.y, p.color)) << p.what << " while hidden";
    }
    v.view.SetShown(true);
    auto shown = v.w.Capture();
    for (const Probe& p : probes) EXPECT_TRUE(SeenNear(*shown, p.x, p.y, p.color)) << p.what;
    EXPECT_FALSE(SeenNear(*shown, Px(-2.5f), Py(-3.5f), STATIC_GREEN, 20)) << "nothing where no body is";
}

// The dump after 90 frames, with F3 pressed at frames 10 and 40 and the view drawn while shown.
std::string PlayWithToggles(bool draw) {
    ViewWorld v;
    std::string error;
    auto script = ScriptedInput::Parse(R"({"frame": 10, "key": "F3", "phase": "down"}
{"frame": 11, "key": "F3", "phase": "up"}
{"frame": 40, "key": "F3", "phase": "down"}
{"frame": 41, "key": "F3", "phase": "up"})",
                                       "toggles", error);
    EXPECT_TRUE(script) << error;
    v.w.platform->SetScript(std::move(*script));
    for (int frame = 1; frame <= 90; ++frame) {
        v.w.Step();
        EXPECT_EQ(v.view.Shown(), frame >= 10 && frame < 40) << "frame " << frame;
        if (draw && v.view.Shown()) v.w.Capture();  // drawn between steps, as a window does
    }
    return v.w.runtime.Dump().dump();
}

TEST(PhysicsDebugView, F3TogglesItAndTheWorldPlaysTheSameEitherWay) {
    EXPECT_EQ(PlayWithToggles(true), PlayWithToggles(false));
}
