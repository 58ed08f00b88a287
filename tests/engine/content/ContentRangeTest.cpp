// Content values that would crash or hang the game are refused at load, each as one error that
// names the file, the object path and the field, and nothing of the file is loaded.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentLibrary.h"
#include "engine/content/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

// Loads small hand-written scenes through a whole Runtime and collects the errors, so a test sees
// what a player's start would: whether the load succeeded, what was reported and what objects
// exist afterwards.
class ContentRanges : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("wigdrop-ranges-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        // Write does not create folders, so the only places a test can write to are the root and
        // scenes.
        fs::create_directories(_root / "scenes");
        engine::Log::SetSink([this](engine::Log::Level level, const std::string& m) {
            // Notes and warnings are dropped; the tests count errors exactly, and one message too
            // many fails them.
            if (level == engine::Log::Level::Error) errors.push_back(m);
        });
    }
    void TearDown() override {
        // The runtime goes while the sink and the folder it was given are still there. The sink is
        // removed next because it points into this fixture.
        runtime.reset();
        engine::Log::SetSink({});
        fs::remove_all(_root);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(_root / relative, std::ios::binary) << text;
    }
    // Loads a scene of one object "Holder" under a root "Stage" with the given components.
    bool LoadWith(const std::string& components, const std::string& holderExtra = "") {
        // The extra text lands right before the "components" key, so it must be empty or end with
        // a comma, as in "rotation": 1e39, followed by the components. The component text goes
        // between the brackets as it is, and an empty string gives an empty list.
        Write("scenes/Input.json", R"({"objects": [{"name": "Stage", "children": [{"name": "Holder", )" + holderExtra +
                                       R"("components": [)" + components + "]}]}]}");
        return Load("Input");
    }
    bool Load(const std::string& scene) {
        // The old runtime is destroyed before the new one is built. Assignment alone would
        // construct the second while the first was still alive.
        runtime.reset();
        // The test's folder is searched first, so a file written there hides the game's own of the
        // same name, and whatever it lacks comes from the real content.
        runtime = std::make_unique<engine::Runtime>(std::vector<std::string>{_root.string(), WIGDROP_TEST_DIR "/../content"});
        return runtime->LoadSceneNow(scene);
    }

    fs::path _root;
    std::unique_ptr<engine::Runtime> runtime;
    std::vector<std::string> errors;
};

// One row of the table below. The pointers refer to string literals, so they stay valid for as
// long as the tests run.
struct BadValue {
    const char* components;
    const char* field;    // as the error names it
    const char* problem;  // part of the error's reason
};

// Adds the parameter to the fixture, so each row runs as a test of its own with a fresh folder,
// runtime and error list.
class ContentRangeCases : public ContentRanges, public testing::WithParamInterface<BadValue> {};

TEST_P(ContentRangeCases, AreOneErrorNamingFileObjectAndFieldAndLoadNothing) {
    const BadValue& c = GetParam();
    EXPECT_FALSE(LoadWith(c.components));
    // Exactly one: the bad value must not be reported a second time by a later stage of the load.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Input.json: Stage/Holder > " + std::string(c.field) + ": "));
    EXPECT_THAT(errors[0], HasSubstr(c.problem));
    // Stage itself is well formed and only its child is bad. It must be gone too, which shows that
    // a scene is either taken whole or not at all.
    EXPECT_EQ(runtime->FindGameObject("Stage"), nullptr);
    EXPECT_EQ(runtime->ObjectCount(), 0u);
}

// Each row breaks one value, just far enough to reach one kind of check. The brackets in the
// reasons matter: a radius may be 0, as in [0, 10000], while a spawn span may not, as in (0,
// 3600]. For a pair such as minimum 3 and maximum 1, each value is fine alone and the error is put
// on the maximum.
INSTANTIATE_TEST_SUITE_P(
    Fields, ContentRangeCases,
    testing::Values(
        BadValue{R"({"type": "CircleCollider2D", "radius": -0.5})", "CircleCollider2D.radius", "outside [0, 10000]"},
        BadValue{R"({"type": "BoxCollider2D", "size": [1.2e29, 1]})", "BoxCollider2D.size", "outside"},
        BadValue{R"({"type": "Rigidbody2D", "angularDrag": -1})", "Rigidbody2D.angularDrag", "outside [0"},
        BadValue{R"({"type": "Rigidbody2D", "velocity": [1e300, 0]})", "Rigidbody2D.velocity", "outside"},
        BadValue{R"({"type": "ParticleEmitter", "emissionRate": 1e9})", "ParticleEmitter.emissionRate", "outside"},
        // A float in an integer field is checked before it is converted.
        BadValue{R"({"type": "ParticleEmitter", "maxParticles": 3e9})", "ParticleEmitter.maxParticles", "integer out of range"},
        BadValue{R"({"type": "ParticleEmitter", "maxParticles": 18446744073709551615})", "ParticleEmitter.maxParticles",
                 "integer out of range"},
        BadValue{R"({"type": "UILabel", "fontSize": 1e9})", "UILabel.fontSize", "outside [0, 1000]"},
        BadValue{R"({"type": "UISprite", "width": -5})", "UISprite.width", "outside [0"},
        BadValue{R"({"type": "VariousSpawner", "_spawnSpan": 0})", "VariousSpawner._spawnSpan", "outside (0, 3600]"},
        BadValue{R"({"type": "ExplodeWigSpawn", "_spawnSpan": -2})", "ExplodeWigSpawn._spawnSpan", "outside (0"},
        BadValue{R"({"type": "Flame", "_burnNum": 1e38})", "Flame._burnNum", "integer out of range"},
        BadValue{R"({"type": "IceSpawner", "_spawnNumMin": 3, "_spawnNumMax": 1})", "IceSpawner._spawnNumMax",
                 "must not be below _spawnNumMin"},
        BadValue{R"({"type": "WigSpawner", "_spawnDelayMin": 5, "_spawnDelayMax": 2})", "WigSpawner._spawnDelayMax",
                 "must not be below _spawnDelayMin"},
        BadValue{R"({"type": "Player", "Skins": [null]})", "Player.Skins", "may not hold null"}));

TEST_F(ContentRanges, ObjectPlacementMustBeFiniteAndNearby) {
    // Each text ends in a comma because LoadWith puts it before another key. 1e300 and 1e39 are
    // finite as doubles but exceed what a float holds, about 3.4e38; 1e7 fits in a float and is
    // refused only by the limit of one million.
    for (const char* extra : {R"("position": [1e300, 0], )", R"("rotation": 1e39, )", R"("scale": [1, 1e7], )"}) {
        // The three loads share one error list, so it is emptied for each.
        errors.clear();
        EXPECT_FALSE(LoadWith("", extra)) << extra;
        ASSERT_EQ(errors.size(), 1u) << extra;
        EXPECT_THAT(errors[0], HasSubstr("Stage/Holder > "));
        EXPECT_THAT(errors[0], HasSubstr("outside ±1e+06"));
    }
}

TEST_F(ContentRanges, NumbersBeyondADoubleAreAMalformedFileNotACrash) {
    // 1e400 is above the largest double, about 1.8e308, so the parser itself fails and no field is
    // ever reached. That is why the error speaks of malformed JSON and not of a range, unlike
    // 1e300 in the test above.
    Write("scenes/Huge.json", R"({"objects": [{"name": "A", "position": [1e400, 0]}]})");
    EXPECT_FALSE(Load("Huge"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Huge.json: malformed JSON"));
}

TEST_F(ContentRanges, DeepNestingIsRefusedBeforeItExhaustsTheStack) {
    // Builds 30000 objects, each the only child of the one before, and closes every bracket it
    // opens. The text is valid JSON, so it can be refused only for its depth.
    std::string text = R"({"objects": [)";
    const int depth = 30000;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    text += "]}";
    Write("scenes/Deep.json", text);
    EXPECT_FALSE(Load("Deep"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("objects nest more than 100 deep"));
}

TEST_F(ContentRanges, TheRealContentIsWithinRange) {
    // Built directly and not through Load, so that the real content is the only root and no file
    // of the test can stand in for one of the game's.
    runtime = std::make_unique<engine::Runtime>(std::vector<std::string>{WIGDROP_TEST_DIR "/../content"});
    engine::ContentLibrary& content = runtime->Content();
    for (const auto& e : fs::recursive_directory_iterator(WIGDROP_TEST_DIR "/../content/scenes")) {
        if (e.path().extension() != ".json") continue;
        // A new tree and error for each file, so nothing staged from one carries over and the
        // message belongs to the file that failed.
        engine::StagedTree tree;
        std::string error;
        // EXPECT rather than ASSERT lets the loop go on, so one run lists all the files that do
        // not build.
        EXPECT_TRUE(content.BuildScene(e.path().stem().string(), tree, error)) << error;
    }
    for (const auto& e : fs::recursive_directory_iterator(WIGDROP_TEST_DIR "/../content/templates")) {
        if (e.path().extension() != ".json") continue;
        // A template is named by its path below the templates folder without the extension, so
        // templates/Prefab/Box.json becomes Prefab/Box. A scene above is named by its file name
        // alone.
        const std::string resource = fs::relative(e.path(), WIGDROP_TEST_DIR "/../content/templates").replace_extension().string();
        engine::StagedTree tree;
        std::string error;
        EXPECT_TRUE(content.BuildTemplate(resource, tree, error)) << error;
    }
}

TEST_F(ContentRanges, PhysicsSettingsOutOfRangeLeaveTheDefaults) {
    struct Case {
        const char* physics;
        const char* problem;
    };
    // -2147483649 is one below the smallest 32-bit integer and would wrap if it were converted
    // before the check. 100000 does fit and is refused by the allowed range, 8.5 is not whole, and
    // 1e39 is a valid double but too large for a float.
    for (const Case& c : {Case{R"({"velocityIterations": -2147483649})", "physics > velocityIterations"},
                          Case{R"({"positionIterations": 100000})", "physics > positionIterations"},
                          Case{R"({"velocityIterations": 8.5})", "physics > velocityIterations: expected a whole number"},
                          Case{R"({"gravity": [0, 1e39]})", "physics > y"}}) {
        // New settings for each case, so that a tag taken by mistake in one cannot show up in the
        // next.
        engine::Settings settings;
        std::string error;
        // The tags are valid and stand beside the bad physics, so finding "Extra" afterwards would
        // mean the file had been applied in part.
        const auto doc = nlohmann::json::parse(R"({"tags": ["Untagged", "Extra"], "physics": )" + std::string(c.physics) + "}");
        EXPECT_FALSE(settings.Load(doc, error)) << c.physics;
        EXPECT_THAT(error, HasSubstr(c.problem));
        EXPECT_FALSE(settings.HasTag("Extra")) << "nothing of a bad file is taken";
    }
    // Through the content library, a bad settings file is one error and the physics keep theirs.
    Write("settings.json", R"({"physics": {"velocityIterations": -2147483649}})");
    // The scene is empty so that the settings file is the only possible source of an error.
    Write("scenes/Empty.json", R"({"objects": []})");
    // Bad settings do not stop the game: the scene still loads, unlike a scene with a bad value of
    // its own.
    ASSERT_TRUE(Load("Empty"));
    EXPECT_EQ(engine::PhysicsWorld2D::Get().VelocityIterations(), engine::PhysicsWorld2D::DEFAULT_VELOCITY_ITERATIONS);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("settings.json: physics > velocityIterations"));
}

} // namespace
