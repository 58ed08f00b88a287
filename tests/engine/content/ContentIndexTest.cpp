// What a content root holds comes from its index where it has one: files left out of it are not
// found even when they are on disk, names never leave their root, and a root without an index
// (a developer's folder) is read from disk as it stands.
#include "engine/content/ContentIndex.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::ContentIndex;
using engine::ContentLibrary;
using engine::Log;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Gives each test its own empty folder and captures what the engine logs, split by level, so that
// a test can count exactly which messages its steps caused. The root itself is not created here: a
// test that needs it empty but present must make it.
class ContentIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test's name keeps the tests of one run
        // apart.
        _root = fs::temp_directory_path() / ("wigdrop-index-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        // The sink holds this fixture's address, so it must not stay installed longer than the
        // fixture lives. Whatever is not an error, of whatever level, lands in notes.
        Log::SetSink([this](Log::Level level, const std::string& m) { (level == Log::Level::Error ? errors : notes).push_back(m); });
    }
    void TearDown() override {
        // The sink goes first, while the vectors it writes to still exist.
        Log::SetSink({});
        fs::remove_all(_root);
    }
    // Makes the missing parent folders, so tests can name nested files straight away. The stream
    // is a temporary that closes at the end of its statement, so the text is on disk when the next
    // line runs, and binary mode keeps the CR LF endings as written.
    void Write(const std::string& relative, const std::string& text = "{}") {
        const fs::path path = _root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string At(const std::string& relative) const { return (_root / relative).string(); }

    fs::path _root;
    std::vector<std::string> errors, notes;
};

TEST_F(ContentIndexTest, AnIndexedRootHoldsWhatItsIndexListsAndListsFoldersOneLevelDeep) {
    Write("scenes/A.json");
    Write("scenes/sub/B.json");
    Write("scenes/Unlisted.json");
    Write("fonts/Face.ttf");
    // One index with each irregularity a reader meets: a comment, a CR LF ending, a blank line and
    // a name listed twice. A carriage return left on the name would make the lookup of B.json
    // fail.
    Write("index.txt", "# written by the build\nscenes/sub/B.json\r\nscenes/A.json\n\nfonts/Face.ttf\nscenes/A.json\n");
    const ContentIndex index(_root.string());
    ASSERT_TRUE(index.Indexed());

    EXPECT_EQ(index.Find("scenes/A.json"), At("scenes/A.json"));
    EXPECT_EQ(index.Find("scenes/sub/B.json"), At("scenes/sub/B.json")) << "a line ending in CR LF";
    EXPECT_EQ(index.Find("scenes/Unlisted.json"), "") << "on disk but not in the index";
    EXPECT_EQ(index.Find("index.txt"), "");
    EXPECT_THAT(*index.List("scenes"), ElementsAre(At("scenes/A.json"))) << "listed once, without the subfolder";
    EXPECT_THAT(*index.List("scenes/sub"), ElementsAre(At("scenes/sub/B.json")));
    EXPECT_FALSE(index.List("scene").has_value()) << "a name's prefix is no folder";
    EXPECT_FALSE(index.List("Audio").has_value());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ContentIndexTest, NamesOutsideTheirRootAreRefused) {
    // Dots are refused only as a whole path segment: two dots inside a file name and a leading dot
    // are both fine.
    for (const char* name : {"a", "scenes/Stage1.json", "art/Wig..Old.svg", ".hidden/x"})
        EXPECT_TRUE(ContentIndex::ValidName(name)) << name;
    // Refused are the empty name, absolute paths, segments that are empty, "." or "..", a trailing
    // slash, backslashes and an embedded NUL. The last one needs its length spelled out, since a
    // plain literal would end at the NUL and become the valid name "a".
    for (const std::string& name : std::vector<std::string>{"", "/etc/passwd", "../x", "scenes/../../x", "scenes/./A.json", "scenes//A.json",
                                   "scenes/", "..", "a\\..\\b", std::string("a\0b", 3)})
        EXPECT_FALSE(ContentIndex::ValidName(name)) << name;

    // Without an index the root's files are looked up on disk, where a climbing name would reach
    // any file; with one, a line that climbs out is reported and left out.
    Write("inside/secret.json");
    // The folder is made only after the index object, then really exists, so "root/../secret.json"
    // would resolve to a file on disk. An empty answer therefore comes from refusing the name, not
    // from a missing file.
    const ContentIndex unindexed((_root / "inside" / "root").string());
    fs::create_directories(_root / "inside" / "root");
    EXPECT_EQ(unindexed.Find("../secret.json"), "");
    EXPECT_EQ(unindexed.Find(At("inside/secret.json")), "");

    Write("root/index.txt", "../inside/secret.json\nok.json\n");
    Write("root/ok.json");
    const ContentIndex indexed(At("root"));
    EXPECT_EQ(indexed.Find("../inside/secret.json"), "");
    EXPECT_EQ(indexed.Find("ok.json"), At("root/ok.json"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("index.txt:1"));
    EXPECT_THAT(errors[0], HasSubstr("../inside/secret.json"));
}

TEST_F(ContentIndexTest, ARootWithoutAnIndexIsReadFromDiskAsItStands) {
    // Without this the root would be missing altogether, which is reported with a different note,
    // as the end of this test shows.
    fs::create_directories(_root);
    const ContentIndex index(_root.string());
    EXPECT_FALSE(index.Indexed());
    ASSERT_EQ(notes.size(), 1u) << "a developer's folder is noted once";
    EXPECT_THAT(notes[0], HasSubstr("no index.txt"));

    // These come after the index object was made, so finding them proves that an unindexed root
    // asks the disk at each call instead of keeping a listing from construction.
    Write("Audio/SE/Hit.ogg");
    Write("Audio/SE/.gitkeep");
    Write("Audio/SE/Old/Gone.ogg");
    EXPECT_EQ(index.Find("Audio/SE/Hit.ogg"), At("Audio/SE/Hit.ogg")) << "a file written after the index was made";
    EXPECT_EQ(index.Find("Audio/SE"), "") << "a folder is no file";
    // The dot file and the file one folder further down are both left out.
    EXPECT_THAT(*index.List("Audio/SE"), ElementsAre(At("Audio/SE/Hit.ogg")));

    // An index that is there but cannot be read is an error; the folder is still read.
    fs::create_directories(_root / "odd" / "index.txt");
    // The index.txt made above is a folder, which exists but cannot be read as a file on any user
    // account, unlike a file with its permissions removed.
    Write("odd/scenes/A.json");
    const ContentIndex odd(At("odd"));
    EXPECT_FALSE(odd.Indexed());
    EXPECT_EQ(odd.Find("scenes/A.json"), At("odd/scenes/A.json"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("index.txt: cannot be read"));

    // Drops the notes of the two roots before, so that the count below belongs to the missing
    // folder alone.
    notes.clear();
    const ContentIndex nowhere(At("missing"));
    EXPECT_EQ(nowhere.Find("Audio/SE/Hit.ogg"), "");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_THAT(notes[0], HasSubstr("no folder"));
}

TEST_F(ContentIndexTest, TheLibrarySearchesRootsInOrderAndRefusesAFolderListedAsAFile) {
    // The first root has an index and the second has none, so the library has to combine both
    // kinds. Shared.json is in both, with different text, to show which one wins.
    Write("first/index.txt", "scenes/Shared.json\nscenes/Dir.json\n");
    Write("first/scenes/Shared.json", R"({"objects": []})");
    fs::create_directories(_root / "first/scenes/Dir.json");
    Write("second/scenes/Shared.json", "not json");
    Write("second/scenes/Own.json", R"({"objects": []})");
    ContentLibrary library({At("first"), At("second")});

    EXPECT_EQ(library.Find("scenes/Shared.json"), At("first/scenes/Shared.json"));
    EXPECT_EQ(library.Find("scenes/Own.json"), At("second/scenes/Own.json"));
    const auto listings = library.ListFolder("scenes");
    ASSERT_EQ(listings.size(), 2u);
    // One listing comes back per root, in root order, and a name present in both is not merged.
    // The index names Shared.json before Dir.json, yet Dir.json comes first: the listing is
    // sorted. Dir.json appears although it is a folder, because an indexed listing trusts the
    // index.
    EXPECT_THAT(listings[0], ElementsAre(At("first/scenes/Dir.json"), At("first/scenes/Shared.json")));
    EXPECT_THAT(listings[1], ElementsAre(At("second/scenes/Own.json"), At("second/scenes/Shared.json")));

    // A damaged tree: the index names a folder. Reading it is an error, not a crash.
    std::string error;
    EXPECT_EQ(library.LoadJson("scenes/Dir.json", error), nullptr);
    EXPECT_THAT(error, HasSubstr("Dir.json: cannot be read"));
}

TEST_F(ContentIndexTest, TheBuildIndexesEveryContentFileItInstallsAndNothingElse) {
    // The authored content with a folder nobody told the build about, and the generated content.
    Write("src/scenes/Stage1.json");
    Write("src/scenes/README.md", "for developers");
    Write("src/i18n/fr.po", "msgid \"\"");
    Write("src/.editor/state");
    // The script's output path is this very file, so it has to be replaced. If the old text
    // stayed, none of the lookups below would succeed.
    Write("src/index.txt", "stale");
    Write("gen/Audio/SE/Hit.ogg");
    Write("gen/Audio/SE/Hit.wav");
    Write("gen/Audio/sfxgen.stamp");
    Write("gen/art/Wig@2x.png");
    // Runs the real build script in CMake's script mode, with the output file and both source
    // trees passed as definitions. These must stand before -P, as CMake requires.
    const std::string command = std::string("\"") + WIGDROP_CMAKE + "\" -DOUT=" + At("src/index.txt") + " -DAUTHORED=" +
                                At("src") + " -DGENERATED=" + At("gen") + " -P " WIGDROP_TEST_DIR "/../scripts/ContentIndex.cmake";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // The index is opened at the authored tree although the generated files lie in another one.
    // Hit.ogg is not on disk under this root, so finding it shows that it was listed.
    const ContentIndex index(At("src"));
    ASSERT_TRUE(index.Indexed());
    EXPECT_NE(index.Find("i18n/fr.po"), "");
    EXPECT_NE(index.Find("scenes/Stage1.json"), "");
    EXPECT_NE(index.Find("Audio/SE/Hit.ogg"), "") << "the generated files are listed with the authored ones";
    // README.md and the editor's file do exist under this root, so an empty answer means the
    // script left them out of the index.
    for (const char* left : {"scenes/README.md", ".editor/state", "Audio/SE/Hit.wav", "Audio/sfxgen.stamp"})
        EXPECT_EQ(index.Find(left), "") << left;
    EXPECT_NE(index.Find("art/Wig@2x.png"), "");
}

} // namespace
