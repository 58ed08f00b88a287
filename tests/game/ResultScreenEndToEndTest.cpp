// End-to-end runs that read the clear and miss screens: the head carries the wig that rode it,
// and nothing else of the stage (other wigs, eagles, thrown pieces) nor the in-game controls are
// left over the result panel.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/game/GameRun.h"

namespace {

using nlohmann::json;

const json* Component(const json& object, const std::string& type) {
    for (const auto& c : object["components"]) {
        if (c.value("type", "") == type) return &c;
    }
    return nullptr;
}

/// Every object of the dump that is active in its hierarchy, with the name of its scene.
void ForEachShown(const json& dump, const std::function<void(const json& object, const std::string& scene, bool root)>& fn) {
    std::function<void(const json&, const std::string&, bool)> walk = [&](const json& objects, const std::string& scene, bool root) {
        for (const auto& o : objects) {
            if (!o.value("active", false)) continue;
            fn(o, scene, root);
            walk(o["children"], scene, false);
        }
    };
    for (const auto& scene : dump["scenes"]) walk(scene["objects"], scene["name"].get<std::string>(), true);
}

/// The root objects the scene "Game" is made of; anything else at its root came during play.
std::set<std::string> GameSceneRoots() {
    std::ifstream in(std::string(WIGDROP_CONTENT_DIR) + "/scenes/Game.json");
    const json scene = json::parse(in);
    std::set<std::string> names;
    for (const auto& o : scene["objects"]) names.insert(o["name"].get<std::string>());
    return names;
}

bool ShownAt(const json& dump, const std::string& name) {
    bool shown = false;
    ForEachShown(dump, [&](const json& o, const std::string&, bool) { shown = shown || o.value("name", "") == name; });
    return shown;
}

/// Particles still in the air from emitters on the head (steam), left where the head stood.
int HeadParticles(const json& head) {
    int n = 0;
    if (const json* emitter = Component(head, "ParticleEmitter")) n += (*emitter)["particles"].get<int>();
    for (const auto& child : head["children"]) n += HeadParticles(child);
    return n;
}

/// Only the head (and what it carries) is left of the stage; the pause button is gone.
void ExpectOnlyTheHeadLeft(const test::GameRun& run, const json* carried, const std::string& tag) {
    const std::set<std::string> sceneRoots = GameSceneRoots();
    ForEachShown(run.dump, [&](const json& o, const std::string& scene, bool root) {
        if (Component(o, "Wig") && &o != carried) ADD_FAILURE() << tag << ": the wig " << o["name"] << " is still drawn";
        if (root && scene == "Game" && o.value("tag", "") != "Player" && !sceneRoots.count(o["name"].get<std::string>())) {
            ADD_FAILURE() << tag << ": " << o["name"] << " of the stage is still drawn over the result";
        }
    });
    EXPECT_FALSE(ShownAt(run.dump, "PauseButton")) << tag;
    if (const json* head = test::FindInDump(run.dump, "Player")) EXPECT_EQ(HeadParticles(*head), 0) << tag;
}

/// Plays to the result and stops a quarter of a second into it, while what the last moments of
/// play left behind would still show: once to find the result's frame, then again (the same seed
/// plays the same) up to it.
test::GameRun PlayToResult(const std::string& args, const std::string& tag) {
    const test::GameRun first = test::Play(args + " --seconds 60", tag);
    const auto results = first.Of("result");
    if (first.status != 0 || results.size() != 1) return first;
    return test::Play(args + " --frames " + std::to_string(results[0]["frame"].get<int64_t>() + 15), tag);
}

struct Case {
    int stage;
    int seed;
};

class ClearScreen : public testing::TestWithParam<Case> {};

TEST_P(ClearScreen, TheHeadCarriesTheWigThatRodeAndNothingElseIsLeft) {
    const Case c = GetParam();
    const std::string tag = "stage " + std::to_string(c.stage) + " seed " + std::to_string(c.seed);
    const test::GameRun run = PlayToResult("--stage " + std::to_string(c.stage) + " --autoplay --seed " + std::to_string(c.seed),
                                           "clearscreen" + std::to_string(c.stage) + "-" + std::to_string(c.seed));
    ASSERT_EQ(run.status, 0) << tag << "\n" << run.stderrText;
    ASSERT_EQ(run.Of("result").size(), 1u) << tag;
    ASSERT_TRUE(run.Of("result")[0]["cleared"].get<bool>()) << tag;

    const json* head = test::FindInDump(run.dump, "Player");
    ASSERT_NE(head, nullptr) << tag;
    const json* wig = nullptr;
    for (const auto& child : (*head)["children"]) {
        if (Component(child, "Wig")) {
            EXPECT_EQ(wig, nullptr) << tag << ": the head carries two wigs";
            wig = &child;
        }
    }
    ASSERT_NE(wig, nullptr) << tag << ": the head is bald";
    EXPECT_TRUE((*wig)["active"].get<bool>()) << tag;
    EXPECT_TRUE((*Component(*wig, "Wig"))["needToNotice"].get<bool>()) << tag << ": a decoy on the head";

    // Laid on the dome as the count-down left it: more than the tenth that rides close around
    // the head's centre, none far off.
    const float hx = (*head)["position"][0], hy = (*head)["position"][1];
    int pieces = 0, hidden = 0, onHead = 0, far = 0;
    for (const auto& piece : (*wig)["children"]) {
        if (!Component(piece, "WigFragment")) continue;
        ++pieces;
        if (!piece["active"].get<bool>()) ++hidden;
        const float d = std::hypot(piece["position"][0].get<float>() - hx, piece["position"][1].get<float>() - hy);
        if (d < 1.3f) ++onHead;
        if (d > 3.0f) ++far;
    }
    ASSERT_GT(pieces, 0) << tag;
    EXPECT_EQ(hidden, 0) << tag;
    EXPECT_EQ(far, 0) << tag << ": pieces far from the head";
    EXPECT_GT(onHead * 10, pieces) << tag << ": only " << onHead << " of " << pieces << " pieces lie on the head";
    ExpectOnlyTheHeadLeft(run, wig, tag);
}

std::vector<Case> Cases() {
    std::vector<Case> out;
    // Eagles, the clock and the soap bubbles: stages with several wigs that register.
    for (int stage : {6, 8, 11}) {
        for (int seed = 1; seed <= 4; ++seed) out.push_back({stage, seed});
    }
    // Steam rising from the head, whose puffs would stay where the head stood.
    out.push_back({12, 1});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Stages, ClearScreen, testing::ValuesIn(Cases()), [](const testing::TestParamInfo<Case>& info) {
    return "Stage" + std::to_string(info.param.stage) + "Seed" + std::to_string(info.param.seed);
});

TEST(MissScreen, EveryWigAndStageObjectIsPutAway) {
    // Nobody plays: the wig falls past the head onto the bottom line, behind the panel's buttons.
    for (int stage : {1, 6, 12}) {
        const std::string tag = "stage " + std::to_string(stage);
        const test::GameRun run = PlayToResult("--stage " + std::to_string(stage) + " --seed 1", "missscreen" + std::to_string(stage));
        ASSERT_EQ(run.status, 0) << tag << "\n" << run.stderrText;
        ASSERT_EQ(run.Of("result").size(), 1u) << tag;
        ASSERT_FALSE(run.Of("result")[0]["cleared"].get<bool>()) << tag;
        const json* head = test::FindInDump(run.dump, "Player");
        ASSERT_NE(head, nullptr) << tag;
        EXPECT_EQ(test::FindObject((*head)["children"], "Wig"), nullptr) << tag;
        ExpectOnlyTheHeadLeft(run, nullptr, tag);
    }
}

} // namespace
