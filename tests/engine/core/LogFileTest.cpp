// The log file: every message reaches it whatever the terminal is told, and a new run keeps the
// last run's log beside its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace {
namespace fs = std::filesystem;
using engine::Log;

// Returns the file's whole text; a file that cannot be opened gives an empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Log's file, sink and quiet switch are process-wide, so TearDown puts them back for the next
// test. The file is closed before its folder is removed.
struct LogFileTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("wigdrop-logfile-" + std::to_string(::getpid()));
    void TearDown() override {
        Log::CloseFile();
        Log::SetSink({});
        Log::SetQuiet(false);
        fs::remove_all(dir);
    }
};
} // namespace

TEST_F(LogFileTest, EveryMessageReachesTheFileAndTheLastRunsLogIsKept) {
    const fs::path path = dir / "state" / "wigdrop.log";  // the folder does not exist yet
    std::string error;
    ASSERT_TRUE(Log::OpenFile(path, "first run", error)) << error;
    // A sink (as tests and --events use) and the quiet switch only change the terminal.
    Log::SetSink([](Log::Level, const std::string&) {});
    Log::Info("an info line");
    Log::SetSink({});
    Log::SetQuiet(true);
    Log::Warning("a warning line");
    Log::Error("an error line");
    EXPECT_EQ(Log::FilePath(), path);
    EXPECT_GE(Log::FileDescriptor(), 0);
    // Read while the log is still open, so a line must have left the program's buffers by the time
    // its call returns.
    const std::string first = Read(path);
    for (const char* part : {"first run started", "an info line", "warning: a warning line", "error: an error line"}) {
        EXPECT_NE(first.find(part), std::string::npos) << part << " in\n" << first;
    }
    // Opened again without CloseFile: the current log becomes wigdrop.log.1, byte for byte the
    // text read above, and a new file takes its place.
    ASSERT_TRUE(Log::OpenFile(path, "second run", error)) << error;
    Log::Info("second");
    EXPECT_EQ(Read(fs::path(path.string() + ".1")), first);
    EXPECT_EQ(Read(path).find("an info line"), std::string::npos);
    ASSERT_TRUE(Log::OpenFile(path, "third run", error)) << error;
    EXPECT_NE(Read(fs::path(path.string() + ".1")).find("second run started"), std::string::npos)
        << "only one older log is kept";
    Log::CloseFile();
    EXPECT_EQ(Log::FileDescriptor(), -1);
}

TEST_F(LogFileTest, AFileThatCannotBeWrittenIsAClearErrorAndLogsGoOn) {
    fs::create_directories(dir);
    // A regular file where a folder is needed makes the open fail for any user, root included,
    // which permission bits would not.
    std::ofstream(dir / "plain") << "x";
    std::string error;
    EXPECT_FALSE(Log::OpenFile(dir / "plain" / "wigdrop.log", "run", error));
    EXPECT_NE(error.find("plain/wigdrop.log"), std::string::npos) << error;
    EXPECT_EQ(Log::FileDescriptor(), -1);
    Log::SetSink([](Log::Level, const std::string&) {});
    // With no file open, this call has only to return.
    Log::Info("still fine");
}

TEST_F(LogFileTest, TheDefaultFileIsInTheStateFolder) {
    const char* old = std::getenv("XDG_STATE_HOME");
    // Copied before setenv, which may invalidate the pointer; the pointer itself then just tells
    // unset from empty.
    const std::string saved = old ? old : "";
    setenv("XDG_STATE_HOME", "/somewhere/state", 1);
    EXPECT_EQ(Log::DefaultFilePath(), fs::path("/somewhere/state/wigdrop/wigdrop.log"));
    old ? setenv("XDG_STATE_HOME", saved.c_str(), 1) : unsetenv("XDG_STATE_HOME");
}
