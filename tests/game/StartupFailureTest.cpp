// Runs that cannot play end with a message and a non-zero status, cleanly (no use after free at
// exit under the sanitizers), instead of an endless game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/game/GameRun.h"

namespace fs = std::filesystem;

TEST(StartupFailure, AFirstSceneThatCannotLoadExitsNonZero) {
    const test::GameRun run = test::Play("--scene NoSuchScene --frames 5", "startup-failure");
    EXPECT_EQ(run.status, 1) << run.stderrText;
    EXPECT_NE(run.stderrText.find("NoSuchScene"), std::string::npos) << run.stderrText;
    // Sanitizer reports name their tool on stderr, as in "AddressSanitizer", so this catches a
    // memory error during shutdown even when the exit status is the expected one.
    EXPECT_EQ(run.stderrText.find("Sanitizer"), std::string::npos) << run.stderrText;
}

TEST(StartupFailure, AStageSceneThatFailsToLoadEndsTheRun) {
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path content = fs::temp_directory_path() / ("wigdrop-broken-stage-" + std::to_string(::getpid()));
    fs::create_directories(content / "scenes");
    // The JSON is well formed, but 1e300 is far beyond the largest float, about 3.4e38, so the
    // file is found and still fails to load. The temporary stream closes at the end of the
    // statement, before the game starts.
    std::ofstream(content / "scenes/Stage1.json") << R"({"objects": [{"name": "Head", "position": [1e300, 0]}]})";
    const test::GameRun run = test::Play("--content " + content.string() + " --stage 1 --seconds 30", "broken-stage");
    fs::remove_all(content);
    EXPECT_EQ(run.status, 1) << run.stderrText;
    EXPECT_NE(run.stderrText.find("Stage1"), std::string::npos) << run.stderrText;
    ASSERT_FALSE(run.events.empty());
    EXPECT_LT(run.events.back().value("frame", 0), 10) << "the run ended at once, not after 30 seconds";
}

TEST(StartupFailure, AMissingContentFolderIsABadArgument) {
    const test::GameRun run = test::Play("--content /nonexistent/wigdrop-content --frames 1", "no-content");
    // Status 2 marks a bad argument, apart from the 1 of a scene that fails to load.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.stderrText.find("/nonexistent/wigdrop-content"), std::string::npos) << run.stderrText;
}
