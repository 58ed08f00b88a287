#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/app/Replay.h"

namespace {
namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ReplayIdentity, BuildIdIsKnownAndStable) {
    const std::string id = engine::Replay::BuildId();
    EXPECT_NE(id, "unknown");
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(engine::Replay::BuildId(), id);
}

// The hash names each file relative to its root: the same tree must hash alike however the
// root is spelt, and any change of a data file's bytes, name or place must show.
TEST(ReplayIdentity, ContentHashFollowsTheFilesNotTheRootSpelling) {
    const fs::path root = fs::temp_directory_path() / ("wigdrop-content-hash-" + std::to_string(::getpid()));
    fs::remove_all(root);
    Write(root / "scenes" / "A.json", "{\"a\": 1}");
    Write(root / "art" / "B.svg", "<svg/>");
    const std::string plain = engine::Replay::ContentHash({root.string()});
    EXPECT_EQ(engine::Replay::ContentHash({root.string() + "/"}), plain);
    EXPECT_EQ(engine::Replay::ContentHash({(root / "scenes" / "..").string()}), plain);

    Write(root / "scenes" / "A.json", "{\"a\": 2}");
    const std::string edited = engine::Replay::ContentHash({root.string()});
    EXPECT_NE(edited, plain);
    fs::rename(root / "scenes" / "A.json", root / "art" / "A.json");
    EXPECT_NE(engine::Replay::ContentHash({root.string()}), edited);
    fs::remove_all(root);
}
} // namespace
