// End-to-end runs of stages whose gimmicks meet the wig in ways the first stages do
// not: wigs held up until something lets them go, a wig turned into noodles and given back, a
// gallery of frozen wigs of which one comes loose, the shell game's cups, and the stage's title
// and backdrop.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/game/GameRun.h"

namespace {

using test::FindNamed;
using test::GameRun;
using test::Play;

const nlohmann::json* SceneObjects(const nlohmann::json& dump, const std::string& scene) {
    for (const auto& s : dump["scenes"]) {
        if (s["name"] == scene) return &s["objects"];
    }
    return nullptr;
}

const nlohmann::json* Component(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"]) {
        if (c.value("type", "") == type) return &c;
    }
    return nullptr;
}

int64_t FirstEndFrame(const GameRun& run) {
    const auto ends = run.Of("game_end");
    return ends.empty() ? -1 : ends.front()["frame"].get<int64_t>();
}

nlohmann::json StageIntroFields() {
    std::ifstream in(std::string(WIGDROP_CONTENT_DIR) + "/scenes/Game.json");
    const nlohmann::json game = nlohmann::json::parse(in);
    for (const auto& o : game["objects"]) {
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            if (c.value("type", "") == "StageIntro") return c;
        }
    }
    ADD_FAILURE() << "the Game scene has no StageIntro";
    return {};
}

TEST(StageIntro, EveryStageHasATitleAndABackdropThatExists) {
    const nlohmann::json intro = StageIntroFields();
    ASSERT_EQ(intro["_titles"].size(), 36u);
    ASSERT_EQ(intro["_backdrops"].size(), 36u);
    std::set<std::string> backdrops;
    for (int i = 0; i < 36; ++i) {
        EXPECT_FALSE(intro["_titles"][i].get<std::string>().empty()) << "stage " << i + 1;
        const std::string sprite = intro["_backdrops"][i].get<std::string>();
        EXPECT_TRUE(std::filesystem::exists(std::string(WIGDROP_CONTENT_DIR) + "/art/" + sprite + ".svg"))
            << "stage " << i + 1 << ": no art " << sprite;
        backdrops.insert(sprite);
    }
    EXPECT_GE(backdrops.size(), 5u) << "the backdrop should change as the game goes on";
}

TEST(StageIntro, TheStageShowsItsTitleAndBackdropThenTheTitleFades) {
    const nlohmann::json intro = StageIntroFields();
    for (int stage : {1, 14, 26}) {
        const GameRun start = Play("--stage " + std::to_string(stage) + " --frames 3 --seed 1", "intro");
        ASSERT_EQ(start.status, 0) << start.stderrText;
        const nlohmann::json* game = SceneObjects(start.dump, "Game");
        ASSERT_NE(game, nullptr);
        const nlohmann::json* bg = FindNamed(*game, "Background");
        const nlohmann::json* title = FindNamed(*game, "StageTitle");
        ASSERT_TRUE(bg && title);
        EXPECT_EQ((*Component(*bg, "SpriteRenderer"))["sprite"], intro["_backdrops"][stage - 1]) << stage;
        EXPECT_EQ((*Component(*title, "UILabel"))["text"], intro["_titles"][stage - 1]) << stage;
        EXPECT_TRUE(title->value("active", false)) << stage;
    }
    // A few seconds into play the title has gone; the backdrop stays.
    const GameRun later = Play("--stage 26 --autoplay --seconds 5 --seed 1", "intro-later");
    ASSERT_EQ(later.status, 0) << later.stderrText;
    const nlohmann::json* game = SceneObjects(later.dump, "Game");
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(FindNamed(*game, "StageTitle")->value("active", true));
    EXPECT_EQ((*Component(*FindNamed(*game, "Background"), "SpriteRenderer"))["sprite"], intro["_backdrops"][25]);
}

// With nobody playing, a wig that something holds up is missed only after it has been let go:
// the crates until the diving eagle sweeps them away, the warm air until the vent gives out,
// the clock until it stops and then the vent. An ordinary stage is missed within four seconds.
TEST(LateStages, AHeldWigFallsOnlyOnceItIsLetGo) {
    struct Case {
        int stage;
        int64_t notBefore;
    };
    for (const Case c : {Case{22, 330}, Case{28, 360}, Case{33, 450}}) {
        for (int seed : {1, 2}) {
            const GameRun run = Play("--stage " + std::to_string(c.stage) + " --seconds 25 --seed " + std::to_string(seed), "held");
            ASSERT_EQ(run.status, 0) << run.stderrText;
            EXPECT_GT(FirstEndFrame(run), c.notBefore) << "stage " << c.stage << " seed " << seed;
            ASSERT_EQ(run.Of("game_end").size(), 1u);
            EXPECT_FALSE(run.Of("game_end").front()["cleared"].get<bool>()) << "nobody played stage " << c.stage;
        }
    }
}

// The noodle bar: the wig is hidden while its noodles fall in its place, and given back later.
TEST(LateStages, TheNoodleBarHidesTheWigAndGivesItBack) {
    const GameRun during = Play("--stage 26 --autoplay --seconds 3.4 --seed 1", "udon-during");
    ASSERT_EQ(during.status, 0) << during.stderrText;
    const nlohmann::json* game = SceneObjects(during.dump, "Game");
    const nlohmann::json* stage = SceneObjects(during.dump, "Stage30");
    ASSERT_TRUE(game && stage);
    const nlohmann::json* wig = FindNamed(*game, "Wig");
    ASSERT_NE(wig, nullptr);
    EXPECT_FALSE(wig->value("active", true)) << "the wig is hidden while it is noodles";
    EXPECT_TRUE(FindNamed(*stage, "Udon")->value("active", false));
    EXPECT_TRUE(during.Of("game_end").empty()) << "noodles are not hair: they end nothing";

    const GameRun whole = Play("--stage 26 --autoplay --seconds 30 --seed 1", "udon-whole");
    ASSERT_EQ(whole.Of("game_end").size(), 1u);
    EXPECT_TRUE(whole.Of("game_end").front()["cleared"].get<bool>()) << "the wig came back and was caught";
}

// The gallery: one portrait is missing each attempt, and of the others exactly one lets its wig
// go; which one changes from seed to seed.
TEST(LateStages, OneGalleryWigComesLooseAndWhichOneChangesWithTheSeed) {
    std::set<std::string> released;
    for (int seed = 1; seed <= 6; ++seed) {
        const GameRun run = Play("--stage 27 --seconds 4 --seed " + std::to_string(seed), "gallery");
        ASSERT_EQ(run.status, 0) << run.stderrText;
        const nlohmann::json* stage = SceneObjects(run.dump, "Stage31");
        ASSERT_NE(stage, nullptr);
        const nlohmann::json* gallery = FindNamed(*stage, "Gallery");
        ASSERT_NE(gallery, nullptr);
        int shown = 0, loose = 0;
        for (const auto& portrait : (*gallery)["children"]) {
            if (!portrait.value("active", false)) continue;
            ++shown;
            const nlohmann::json* wig = Component(*FindNamed(portrait["children"], "Wig"), "Wig");
            ASSERT_NE(wig, nullptr);
            if ((*wig)["needToNotice"].get<bool>()) {
                ++loose;
                released.insert(portrait["name"].get<std::string>());
            }
        }
        EXPECT_EQ(shown, 3) << "seed " << seed;
        EXPECT_EQ(loose, 1) << "seed " << seed;
    }
    EXPECT_GE(released.size(), 2u) << "every attempt lets the same portrait go";
}

// The shell game: the wig comes out of the cup that swallowed the decoy, wherever the shuffle
// took that cup, and the shuffle takes it to different places from seed to seed.
TEST(LateStages, TheWigComesOutOfTheCupThatSwallowedTheDecoy) {
    std::set<float> places;
    for (int seed = 1; seed <= 4; ++seed) {
        // The cups are falling away by now; a falling cup's dumped position is sometimes not a
        // number for a frame (seen in the dump, noted for the engine), so look a little later then.
        float cupX = 0.0f, wigX = 0.0f;
        bool read = false;
        for (int frames = 420; frames <= 440 && !read; frames += 5) {
            const GameRun run = Play("--stage 14 --frames " + std::to_string(frames) + " --seed " + std::to_string(seed), "cups");
            ASSERT_EQ(run.status, 0) << run.stderrText;
            const nlohmann::json* game = SceneObjects(run.dump, "Game");
            const nlohmann::json* stage = SceneObjects(run.dump, "Stage17");
            ASSERT_TRUE(game && stage);
            const nlohmann::json* wig = FindNamed(*game, "Wig");
            const nlohmann::json* cup = FindNamed(*stage, "Cup2");
            ASSERT_TRUE(wig && cup) << "seed " << seed;
            if (!cup->at("position")[0].is_number()) continue;
            cupX = cup->at("position")[0].get<float>();
            wigX = wig->at("position")[0].get<float>();
            read = true;
        }
        ASSERT_TRUE(read) << "seed " << seed << ": the cup's place could not be read";
        EXPECT_NEAR(wigX, cupX, 0.05f) << "seed " << seed;
        EXPECT_GT(std::abs(cupX), 0.3f) << "no cup ends over the head's starting place";
        places.insert(cupX);
    }
    EXPECT_GE(places.size(), 2u) << "the shuffle always leaves the cup in the same place";
}

} // namespace
