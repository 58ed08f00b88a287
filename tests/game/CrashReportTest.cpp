// A crash leaves a report in the log: the signal, what was running and a backtrace with names.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Replay.h"

namespace {
namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST(CrashReport, ASegfaultLeavesALogWithTheRunAndABacktraceNamingTheFunction) {
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-crash-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path log = dir / "wigdrop.log";
    // The sanitizer build reports the fault itself before our handler would; it is not what
    // players run.
    const std::string cmd = "WIGDROP_CRASH_TEST=30 ASAN_OPTIONS=\"$ASAN_OPTIONS:handle_segv=0\" " + std::string(WIGDROP_BIN) +
                            " --headless --stage 2 --seed 77 --prefs " + (dir / "prefs").string() + " --record " +
                            (dir / "run.rec").string() + " --log " + log.string() + " 2> " + (dir / "stderr").string();
    const int raw = std::system(cmd.c_str());
    // The shell reports a child killed by a signal as 128 + its number.
    ASSERT_TRUE(WIFEXITED(raw)) << raw;
    EXPECT_EQ(WEXITSTATUS(raw), 128 + SIGSEGV) << "the signal is raised again after the report";
    const std::string text = Read(log);
    for (const std::string& part : std::vector<std::string>{"wigdrop crashed: SIGSEGV", "version: wigdrop ", "seed: 77", "scene: Game", "stage: 2",
                                   "recording: " + (dir / "run.rec").string(),
                                                            "replay: " + (dir / "prefs" / "replays" / "attempt-").string(),
                                                            "backtrace:", "CrashForTest"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    }
    // The running attempt's replay it names is there, every frame up to the crash in it.
    const size_t at = text.find("replay: ") + 8;
    const std::string attempt = text.substr(at, text.find('\n', at) - at);
    std::string error;
    const auto replay = engine::Replay::Load(attempt, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->frames.size(), 30u);
    EXPECT_NE(Read(dir / "stderr").find("CrashForTest"), std::string::npos) << "the terminal gets it too";
    fs::remove_all(dir);
}
