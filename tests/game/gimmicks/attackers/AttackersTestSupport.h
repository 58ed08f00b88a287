#pragma once
// Component tests of the attackers and shakers: a headless runtime over the game's content,
// its generated sounds (so that the sound events show) and the test fixtures, with a base
// scene holding a game manager, a sound player and a main camera.
#include <string>

#include "engine/core/Random.h"
#include "tests/game/GameTestSupport.h"

namespace attackers {

class AttackersTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(runtime->LoadSceneNow("AttackersBase"));
    }
    void TearDown() override {
        engine::Random::Script({});
        GameTest::TearDown();
    }
    void Load(const std::string& scene) { ASSERT_TRUE(runtime->LoadSceneNow(scene, engine::LoadSceneMode::Additive)); }
    engine::GameObject* Object(const std::string& name) const { return runtime->FindGameObject(name); }
    /// Sound events of one clip and kind ("se", "loop", "stop").
    static int Sounds(const std::string& name, const std::string& kind) {
        int n = 0;
        for (const auto& e : Events("sound")) n += e.value("name", "") == name && e.value("kind", "") == kind;
        return n;
    }
};

} // namespace attackers
