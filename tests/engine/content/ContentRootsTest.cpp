#include "engine/content/ContentRoots.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using engine::ContentRoots;

namespace {

// A throwaway install tree: <root>/bin beside <root>/share/wigdrop, or content beside bin.
class ContentRootsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("wigdrop-roots-" + std::to_string(getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root / "bin");
    }
    void TearDown() override { fs::remove_all(_root); }

    void MakeContent(const fs::path& dir) {
        fs::create_directories(dir);
        std::ofstream(dir / "settings.json") << "{}";
    }
    std::string Bin() const { return (_root / "bin").string() + "/"; }
    fs::path _root;
};

TEST_F(ContentRootsTest, InstalledShareFolderIsUsedAloneWhereverTheTreeIs) {
    MakeContent(_root / "share" / "wigdrop");
    EXPECT_EQ(ContentRoots::For(Bin(), nullptr), std::vector<std::string>{(_root / "share/wigdrop").string()});

    // Moved elsewhere, the tree still finds its own data.
    const fs::path moved = _root.string() + "-moved";
    fs::remove_all(moved);
    fs::rename(_root, moved);
    EXPECT_EQ(ContentRoots::For((moved / "bin").string(), nullptr),
              std::vector<std::string>{(moved / "share/wigdrop").string()});
    fs::rename(moved, _root);
}

TEST_F(ContentRootsTest, EnvironmentComesFirstAndUnpackedFolderIsSecondChoice) {
    MakeContent(_root / "bin" / "content");
    EXPECT_EQ(ContentRoots::For(Bin(), "/elsewhere"),
              (std::vector<std::string>{"/elsewhere", (_root / "bin/content").string()}));
    // The installed layout wins over a content folder beside the binary.
    MakeContent(_root / "share" / "wigdrop");
    EXPECT_EQ(ContentRoots::For(Bin(), "")[0], (_root / "share/wigdrop").string());
}

TEST_F(ContentRootsTest, WithoutAnInstallationTheBuildFoldersAreUsed) {
    // A folder without settings.json (the build's generated sounds, say) is no installation.
    fs::create_directories(_root / "share" / "wigdrop" / "Audio");
    const std::vector<std::string> roots = ContentRoots::For(Bin(), nullptr);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], WIGDROP_CONTENT_DIR);
    EXPECT_EQ(roots[1], WIGDROP_GENERATED_CONTENT_DIR);
    EXPECT_EQ(ContentRoots::For("", nullptr), roots);
}

TEST(ContentRootsDefaults, TheTestBinaryFindsTheSourceContent) {
    // The test binary lives in the build folder, which holds no installation.
    EXPECT_FALSE(ContentRoots::ExecutableDir().empty());
    const std::vector<std::string> roots = ContentRoots::Defaults();
    EXPECT_NE(std::find(roots.begin(), roots.end(), WIGDROP_CONTENT_DIR), roots.end());
}

} // namespace
