// The records of real headless games survive what ends a game other than a normal quit: a kill
// right after a clear shows, SIGTERM, and a second game on the same store.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace fs = std::filesystem;

namespace {

class RecordsDurability : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("wigdrop-durable-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override {
        for (pid_t pid : _running) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        fs::remove_all(_dir);
    }

    // A headless game with the built-in player on stage `stage`, writing events to `events`.
    pid_t Start(int stage, const fs::path& events) {
        const std::vector<std::string> args = {WIGDROP_BIN, "--headless", "--stage", std::to_string(stage), "--autoplay",
                                               "--seed", "1", "--seconds", "100000", "--prefs", (_dir / "store").string(),
                                               "--events", events.string()};
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            std::freopen("/dev/null", "w", stderr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        _running.push_back(pid);
        return pid;
    }
    // Waits for `text` in the events file; false once `patience` has passed.
    static bool WaitFor(const fs::path& events, const std::string& text,
                        std::chrono::milliseconds patience = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + patience;
        for (;;) {
            std::ifstream in(events);
            const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (all.find(text) != std::string::npos) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    int Signal(pid_t pid, int signal) {
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::erase(_running, pid);
        return status;
    }
    std::string Best() { return engine::PrefStore(_dir / "store").GetString("HIGH_SCORE_KEY", "none"); }

    static constexpr const char* CLEARED = R"("cleared":true,"event":"result")";
    fs::path _dir;
    std::vector<pid_t> _running;
};

TEST_F(RecordsDurability, AClearOnScreenIsStoredBeforeAKillCanLoseIt) {
    const pid_t game = Start(2, _dir / "events");
    ASSERT_TRUE(WaitFor(_dir / "events", CLEARED));
    const int status = Signal(game, SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Best(), "2");
}

TEST_F(RecordsDurability, SigtermAndSigintEndTheRunCleanlyWithRecordsSaved) {
    for (int signal : {SIGTERM, SIGINT}) {
        fs::remove_all(_dir / "store");
        fs::remove(_dir / "events");
        const pid_t game = Start(1, _dir / "events");
        ASSERT_TRUE(WaitFor(_dir / "events", CLEARED));
        const int status = Signal(game, signal);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << signal;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(Best(), "1");
    }
}

// One game reads the store and is held while another clears stage 12; then it clears stage 3
// itself and flushes last: the best stays 12.
TEST_F(RecordsDurability, TwoGamesOnOneStoreKeepTheHigherBest) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        fs::remove_all(_dir / "store");
        fs::remove(_dir / "low");
        fs::remove(_dir / "high");
        const pid_t low = Start(3, _dir / "low");
        ASSERT_TRUE(WaitFor(_dir / "low", "game_start"));
        ::kill(low, SIGSTOP);
        if (WaitFor(_dir / "low", "game_end", std::chrono::milliseconds(0))) {
            Signal(low, SIGKILL);  // it was too quick to be held before its result; try again
            continue;
        }
        const pid_t high = Start(12, _dir / "high");
        ASSERT_TRUE(WaitFor(_dir / "high", CLEARED));
        EXPECT_EQ(Signal(high, SIGTERM), 0);
        EXPECT_EQ(Best(), "12");
        ::kill(low, SIGCONT);
        ASSERT_TRUE(WaitFor(_dir / "low", CLEARED));
        EXPECT_EQ(Signal(low, SIGTERM), 0);
        EXPECT_EQ(Best(), "12");
        return;
    }
    FAIL() << "the first game reached its result before it could be held, three times";
}

} // namespace
