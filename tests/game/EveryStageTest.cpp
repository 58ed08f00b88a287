// Every stage that has a scene must be clearable: the built-in player, which plays only through
// the finger's touch path, clears each one with two different seeds. New stage scenes are picked
// up here by themselves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "src/core/ValueData.h"
#include "tests/game/GameRun.h"

namespace {

bool StageSceneExists(int stage) {
    return std::filesystem::exists(std::string(WIGDROP_CONTENT_DIR) + "/scenes/" + ValueData::GetStageName(stage) + ".json");
}

class EveryStage : public testing::TestWithParam<int> {};

TEST_P(EveryStage, TheBuiltInPlayerClearsIt) {
    const int stage = GetParam();
    if (!StageSceneExists(stage)) GTEST_SKIP() << ValueData::GetStageName(stage) << " is not built yet";
    for (int seed : {1, 2}) {
        const std::string tag = "stage" + std::to_string(stage) + "-" + std::to_string(seed);
        const test::GameRun run = test::Play("--stage " + std::to_string(stage) + " --autoplay --seconds 60 --seed " +
                                                 std::to_string(seed),
                                             tag);
        ASSERT_EQ(run.status, 0) << tag << "\n" << run.stderrText;
        const auto errors = run.Of("error");
        EXPECT_TRUE(errors.empty()) << tag << ": " << errors.front().dump();
        const auto ends = run.Of("game_end");
        ASSERT_EQ(ends.size(), 1u) << tag;
        EXPECT_TRUE(ends.front()["cleared"].get<bool>()) << tag << " was missed";
        EXPECT_EQ(run.Of("result").size(), 1u) << tag;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryStage, testing::Range(1, ValueData::STAGE_NUM + 1),
                         [](const testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

} // namespace

namespace {

const nlohmann::json* FindNamed(const nlohmann::json& objects, const std::string& name) {
    for (const auto& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (const nlohmann::json* c = FindNamed(o["children"], name)) return c;
    }
    return nullptr;
}

bool ActiveInDump(const nlohmann::json& dump, const std::string& name) {
    for (const auto& scene : dump["scenes"]) {
        if (const nlohmann::json* o = FindNamed(scene["objects"], name)) return o->value("active", false);
    }
    ADD_FAILURE() << name << " is not in the dump";
    return false;
}

// The last stage this build has ends like the last stage of the game: no way on to a stage that
// cannot load, and the "coming soon" caption instead.
TEST(EveryStage, TheLastBuiltStageOffersNoNextStage) {
    int last = 1;
    while (last < ValueData::STAGE_NUM && StageSceneExists(last + 1)) ++last;
    const test::GameRun run = test::Play("--stage " + std::to_string(last) + " --autoplay --seconds 60 --seed 1", "last");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    ASSERT_EQ(run.Of("result").size(), 1u);
    ASSERT_TRUE(run.Of("result").front()["cleared"].get<bool>());
    EXPECT_FALSE(ActiveInDump(run.dump, "NextButton"));
    EXPECT_TRUE(ActiveInDump(run.dump, "CaptionComingSoon"));
}

} // namespace

namespace {

// The scenes of the scene list that the stage order never plays are practice layouts: each
// loads by itself, and, put in place of a stage, is a game the built-in player clears.
TEST(EveryStage, ThePracticeScenesLoadAndPlay) {
    namespace fs = std::filesystem;
    for (const char* scene : {"Stage5", "Stage8", "Stage29", "Stage39"}) {
        const test::GameRun alone = test::Play(std::string("--scene ") + scene + " --frames 5", scene);
        ASSERT_EQ(alone.status, 0) << scene << "\n" << alone.stderrText;
        EXPECT_TRUE(alone.Of("error").empty()) << scene;
        EXPECT_NE(test::FindInDump(alone.dump, "Player"), nullptr) << scene << " has no head";

        const fs::path content = fs::temp_directory_path() / ("wigdrop-practice-" + std::string(scene));
        fs::create_directories(content / "scenes");
        fs::copy_file(std::string(WIGDROP_CONTENT_DIR) + "/scenes/" + scene + ".json", content / "scenes" / "Stage1.json",
                      fs::copy_options::overwrite_existing);
        const test::GameRun played =
            test::Play("--content " + content.string() + " --stage 1 --autoplay --seconds 40 --seed 1", scene);
        fs::remove_all(content);
        ASSERT_EQ(played.status, 0) << scene << "\n" << played.stderrText;
        const auto ends = played.Of("game_end");
        ASSERT_EQ(ends.size(), 1u) << scene;
        EXPECT_TRUE(ends.front()["cleared"].get<bool>()) << scene;
    }
}

} // namespace

namespace {

std::string SpriteOf(const nlohmann::json& object) {
    for (const auto& c : object["components"]) {
        if (c.value("type", "") == "UISprite") return c.value("spriteName", "");
    }
    return "";
}

// The real last stage ends the game, whether or not every stage is built yet: stand-ins fill
// the stages this build lacks. Its clear shows the caption of the last stage and no next stage
// but the ending, and the stage select then shows all 36 open and cleared.
TEST(EveryStage, TheLastStageEndsTheGame) {
    namespace fs = std::filesystem;
    const fs::path content = fs::temp_directory_path() / ("wigdrop-last-stage-" + std::to_string(::getpid()));
    const fs::path prefs = content / "prefs";
    fs::create_directories(content / "scenes");
    for (int stage = 1; stage <= ValueData::STAGE_NUM; ++stage) {
        if (StageSceneExists(stage)) continue;
        fs::copy_file(std::string(WIGDROP_CONTENT_DIR) + "/scenes/Stage1.json",
                      content / "scenes" / (ValueData::GetStageName(stage) + ".json"));
    }
    const std::string roots = "--content " + content.string();
    const test::GameRun last =
        test::Play(roots + " --stage 36 --autoplay --seconds 60 --seed 1", "last36", prefs.string());
    ASSERT_EQ(last.status, 0) << last.stderrText;
    ASSERT_EQ(last.Of("result").size(), 1u);
    ASSERT_TRUE(last.Of("result").front()["cleared"].get<bool>());
    EXPECT_TRUE(ActiveInDump(last.dump, "CaptionComingSoon"));
    EXPECT_FALSE(ActiveInDump(last.dump, "NextButton"));
    EXPECT_TRUE(ActiveInDump(last.dump, "EndingButton")) << "the way on is the ending";

    const test::GameRun select = test::Play(roots + " --scene StageSelect --frames 10", "select36", prefs.string());
    fs::remove_all(content);
    ASSERT_EQ(select.status, 0) << select.stderrText;
    for (int stage = 1; stage <= ValueData::STAGE_NUM; ++stage) {
        char name[8];
        std::snprintf(name, sizeof name, "%05d", stage);
        const nlohmann::json* button = nullptr;
        for (const auto& scene : select.dump["scenes"]) {
            if (!button) button = FindNamed(scene["objects"], name);
        }
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(SpriteOf(*button), "level_bg_clear") << "stage " << stage;
    }
}

} // namespace
