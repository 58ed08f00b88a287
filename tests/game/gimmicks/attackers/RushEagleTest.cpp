#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/game/Wig.h"
#include "src/gimmicks/RushEagle.h"
#include "tests/game/gimmicks/attackers/AttackersTestSupport.h"

namespace {

class RushEagleTest : public attackers::AttackersTest {};

TEST_F(RushEagleTest, KnocksLooseObjectsUpAndDownInTurnButNeverAWig) {
    Load("AttackersRushFixture");
    engine::GameObject* eagle = Object("RushEagle");
    auto* body = eagle->GetComponent<engine::Rigidbody2D>();
    // Each crate's speed in the first frame it moves (gravity pulls it down afterwards).
    std::map<std::string, engine::Vector2> knocked;
    AddHook([&](int64_t) {
        for (const char* name : {"Crate0", "Crate1", "Crate2"}) {
            const engine::Vector2 v = Object(name)->GetComponent<engine::Rigidbody2D>()->Velocity();
            if (!knocked.count(name) && v.Magnitude() > 0.01f) knocked[name] = v;
        }
    });
    // Sweep right to left, faster than a knocked crate flies, through the crates, the loose box
    // (no parent) and the wig.
    for (float x = 8.0f; x >= -1.0f; x -= 0.4f) {
        body->MovePosition({x, 0.0f});
        Frames(1);
    }
    Frames(10);
    EXPECT_EQ(eagle->GetComponent<RushEagle>()->HitCount(), 3) << "the three crates only";
    struct Case {
        const char* crate;
        float sign;  // of the vertical speed
    };
    // Crate2 is met first (it lies furthest right), then Crate1, then Crate0.
    for (const Case& c : {Case{"Crate2", 1.0f}, Case{"Crate1", -1.0f}, Case{"Crate0", 1.0f}}) {
        engine::GameObject* crate = Object(c.crate);
        auto* crateBody = crate->GetComponent<engine::Rigidbody2D>();
        ASSERT_TRUE(knocked.count(c.crate)) << c.crate;
        EXPECT_LT(knocked[c.crate].x, -1.0f) << c.crate << " knocked to the left";
        EXPECT_GT(knocked[c.crate].y * c.sign, 0.5f) << c.crate;
        EXPECT_FLOAT_EQ(crateBody->GravityScale(), 3.0f) << c.crate;
        EXPECT_TRUE(crate->transform().GetChild(0)->gameObject()->GetComponent<engine::Collider2D>()->IsTrigger())
            << c.crate << " no longer collides";
    }
    EXPECT_FALSE(Object("Loose")->GetComponent<engine::Collider2D>()->IsTrigger()) << "a collider without a parent is left";
    for (engine::Collider2D* piece : Find<Wig>()->gameObject()->GetComponentsInChildren<engine::Collider2D>()) {
        EXPECT_FALSE(piece->IsTrigger()) << "wig pieces are never knocked";
    }
}

} // namespace
