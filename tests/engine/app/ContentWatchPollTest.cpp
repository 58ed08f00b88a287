// --watch's look at the files: an edit is seen however the save falls between two looks,
// including a file read after the last look and saved before the next.
#include "engine/app/ContentWatch.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/content/ContentLibrary.h"

namespace fs = std::filesystem;

namespace {
struct ContentWatchPoll : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("wigdrop-watch-poll-" + std::to_string(::getpid()));
    void SetUp() override {
        Write("scenes/Room.json", R"({"objects": [{"template": "Prefab/Box", "name": "Box"}]})");
        Write("templates/Prefab/Box.json", Box("[1, 1]"));
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    /// Saves a new version a second later than the one on disk, so that the times differ on a
    /// file system with coarse times too.
    void Save(const std::string& relative, const std::string& text) {
        const auto before = fs::last_write_time(root / relative);
        Write(relative, text);
        fs::last_write_time(root / relative, before + std::chrono::seconds(1));
    }
    static std::string Box(const std::string& size) {
        return R"({"object": {"name": "Box", "components": [{"type": "BoxCollider2D", "size": )" + size + "}]}}";
    }
    static std::string CachedSize(engine::ContentLibrary& content) {
        std::string error;
        const nlohmann::json* doc = content.LoadJson("templates/Prefab/Box.json", error);
        return doc ? (*doc)["object"]["components"][0]["size"].dump() : error;
    }
};
} // namespace

TEST_F(ContentWatchPoll, AFileSavedBeforeTheFirstLookAfterItWasReadIsReloaded) {
    engine::Runtime runtime({root.string()});
    engine::ContentWatch watch(runtime, 7);
    EXPECT_FALSE(watch.Poll()) << "nothing read yet";
    // Read after that look, saved before the next.
    ASSERT_TRUE(runtime.LoadSceneNow("Room"));
    Save("templates/Prefab/Box.json", Box("[2, 3]"));
    EXPECT_TRUE(watch.Poll());
    EXPECT_EQ(CachedSize(runtime.Content()), "[2,3]");
    EXPECT_FALSE(watch.Poll()) << "the same edit once";

    // An edit that does not build is reported once and keeps the version read before it: the
    // read time stays that version's, and the next good save reloads.
    Save("templates/Prefab/Box.json", Box("\"big\""));
    EXPECT_FALSE(watch.Poll());
    EXPECT_NE(watch.Error().find("Box.json"), std::string::npos) << watch.Error();
    EXPECT_EQ(CachedSize(runtime.Content()), "[2,3]");
    EXPECT_FALSE(watch.Poll());
    Save("templates/Prefab/Box.json", Box("[4, 5]"));
    EXPECT_TRUE(watch.Poll());
    EXPECT_TRUE(watch.Error().empty());
    EXPECT_EQ(CachedSize(runtime.Content()), "[4,5]");
}
