// The game's command line on the real binary: the two option groups, and --debug-log.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "engine/app/Version.h"
#include "tests/game/GameRun.h"

namespace {

// Runs the binary through the shell and returns stdout and stderr merged in one string. The shell
// splits `args` at spaces, so "--stage 37" arrives as two arguments. `status` gets the exit code,
// or -1 if the process popen started did not exit normally.
std::string Output(const std::string& args, int& status) {
    const std::string cmd = std::string(WIGDROP_BIN) + " " + args + " 2>&1";
    std::string out;
    FILE* pipe = popen(cmd.c_str(), "r");
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // Called only after reading to end of file; pclose waits for the child and returns a raw wait
    // status, not the exit code.
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

TEST(CommandLineRun, HelpShowsTheEngineAndTheGameOptionsAndBadOptionsExitTwo) {
    int status = -1;
    const std::string help = Output("--help", status);
    EXPECT_EQ(status, 0);
    // The heading's offset splits the help: engine options come before it, game options after.
    const auto game = help.find("game options:");
    ASSERT_NE(help.find("engine options:"), std::string::npos) << help;
    ASSERT_NE(game, std::string::npos) << help;
    for (const char* option : {"--stage N", "--autoplay", "--ad-outcome", "--debug-log"}) {
        EXPECT_GT(help.find(option), game) << option;
    }
    // A missing option fails here too, since npos is the largest size_t.
    EXPECT_LT(help.find("--headless"), game);

    // Stage 37 is one past the last stage, 36; --stage and --scene are each valid alone but
    // refused together.
    for (const char* bad : {"--stage 37", "--ad-outcome maybe", "--stage 2 --scene Title", "--whatever"}) {
        const std::string out = Output(bad, status);
        EXPECT_EQ(status, 2) << bad;
        EXPECT_NE(out.find("game options:"), std::string::npos) << bad << ": the usage follows the error";
    }
}

TEST(CommandLineRun, VersionNamesTheProjectVersionAndTheCommit) {
    int status = -1;
    // Stage 99 is out of range as well, so status 0 shows that --version wins over a bad option.
    const std::string out = Output("--version --stage 99", status);
    EXPECT_EQ(status, 0) << out;
    // The tests are built from the git tree, so the commit is known.
    ASSERT_FALSE(engine::Version::Commit().empty());
    // Compares the whole output, so one stray line on stderr would fail it.
    EXPECT_EQ(out, "wigdrop " + engine::Version::Number() + " (commit " + engine::Version::Commit() + ")\n");
    EXPECT_FALSE(engine::Version::Number().empty()) << "the number in project() of CMakeLists.txt";
    EXPECT_NE(Output("--help", status).find("--version"), std::string::npos);
}

TEST(CommandLineRun, DebugLogShowsTheGamesMessagesOnlyWhenAsked) {
    // Starting a stage reports the play count to analytics, which the game logs.
    const test::GameRun quiet = test::Play("--stage 1 --frames 30", "debuglog-off");
    ASSERT_EQ(quiet.status, 0) << quiet.stderrText;
    EXPECT_TRUE(quiet.Of("debug").empty());
    EXPECT_EQ(quiet.stderrText.find("GamePlayCount"), std::string::npos) << quiet.stderrText;

    // The same run with only the flag added, so any difference comes from the flag.
    const test::GameRun loud = test::Play("--stage 1 --frames 30 --debug-log", "debuglog-on");
    ASSERT_EQ(loud.status, 0) << loud.stderrText;
    bool reported = false;
    for (const auto& e : loud.Of("debug")) {
        EXPECT_EQ(e["kind"], "log");
        // Other debug messages may come before or after; one match is enough.
        reported |= e["message"].get<std::string>().find("GamePlayCount") != std::string::npos;
    }
    EXPECT_TRUE(reported);
    EXPECT_NE(loud.stderrText.find("GamePlayCount"), std::string::npos) << loud.stderrText;
    EXPECT_TRUE(loud.Of("error").empty());
}

} // namespace
