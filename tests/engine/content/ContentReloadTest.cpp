// Reloading content for --watch: every file read so far is read again, and an edit that does
// not build leaves the files as they were, so the last good version goes on being used.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/ContentWatch.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"

namespace fs = std::filesystem;

namespace {
struct ContentReloadTest : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("wigdrop-reload-" + std::to_string(::getpid()));
    void SetUp() override {
        Write("scenes/Room.json", R"({"objects": [{"template": "Prefab/Box", "name": "Box"}]})");
        Write("templates/Prefab/Box.json", Box("[1, 1]"));
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    static std::string Box(const std::string& size) {
        return R"({"object": {"name": "Box", "components": [{"type": "BoxCollider2D", "size": )" + size + "}]}}";
    }
    // The size the cached template holds now.
    static std::string CachedSize(engine::ContentLibrary& content) {
        std::string error;
        const nlohmann::json* doc = content.LoadJson("templates/Prefab/Box.json", error);
        return doc ? (*doc)["object"]["components"][0]["size"].dump() : error;
    }
};
} // namespace

TEST_F(ContentReloadTest, ATemplateEditIsTakenWhenItBuildsAndIgnoredWithItsErrorWhenItDoesNot) {
    engine::Runtime runtime({root.string()});
    engine::ContentLibrary& content = runtime.Content();
    engine::StagedTree tree;
    std::string error;
    ASSERT_TRUE(content.BuildScene("Room", tree, error)) << error;
    EXPECT_EQ(content.CachedFiles(), (std::vector<std::string>{"scenes/Room.json", "templates/Prefab/Box.json"}));

    Write("templates/Prefab/Box.json", Box("\"big\""));
    EXPECT_FALSE(content.Reload(error));
    EXPECT_NE(error.find("Box.json"), std::string::npos) << error;
    EXPECT_NE(error.find("size"), std::string::npos) << error;
    EXPECT_EQ(CachedSize(content), "[1,1]") << "the last good version stays";

    Write("templates/Prefab/Box.json", "{ not json");
    EXPECT_FALSE(content.Reload(error));
    EXPECT_EQ(CachedSize(content), "[1,1]");

    Write("templates/Prefab/Box.json", Box("[2, 3]"));
    ASSERT_TRUE(content.Reload(error)) << error;
    EXPECT_EQ(CachedSize(content), "[2,3]");
}

// An editor may save while the scene is still loading, before the watcher has looked at the file
// once: that edit must count, not become the version the watcher compares against.
TEST_F(ContentReloadTest, AnEditSavedBeforeTheWatcherFirstLooksIsStillReloaded) {
    engine::Runtime runtime({root.string()});
    ASSERT_TRUE(runtime.LoadSceneNow("Room"));
    engine::ContentWatch watch(runtime, 7);
    Write("templates/Prefab/Box.json", Box("[2, 3]"));
    EXPECT_TRUE(watch.Poll()) << "the first look already finds the file changed since it was read";
    EXPECT_EQ(CachedSize(runtime.Content()), "[2,3]");
    EXPECT_FALSE(watch.Poll()) << "and the reloaded version is the one compared with from then on";
}
