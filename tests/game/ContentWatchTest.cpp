// --watch while a stage plays: an edit on disk reloads it at once, a broken edit keeps the old
// stage running with one error.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/game/GameRun.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A game running in the background on a content folder of its own, read through its events.
class WatchedRun {
public:
    WatchedRun() {
        fs::create_directories(_dir / "content" / "scenes");
        fs::copy_file(fs::path(WIGDROP_CONTENT_DIR) / "scenes" / "Stage1.json", StageFile());
        const std::string cmd = std::string(WIGDROP_BIN) + " --headless --watch --content " + (_dir / "content").string() +
                                " --stage 1 --seed 3 --seconds 100000 --prefs " + (_dir / "prefs").string() +
                                " --events " + (_dir / "events.jsonl").string() + " --dump " + (_dir / "dump.json").string() +
                                " 2> " + (_dir / "stderr").string() + " & echo $! > " + (_dir / "pid").string();
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        _pid = std::atoi(Read(_dir / "pid").c_str());
    }
    ~WatchedRun() {
        Stop();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    fs::path StageFile() const { return _dir / "content" / "scenes" / "Stage1.json"; }
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> out;
        std::istringstream lines(Read(_dir / "events.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object()) out.push_back(j);  // the last line may be half written
        }
        return out;
    }
    std::vector<nlohmann::json> Of(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : Events()) {
            if (e.value("event", "") == kind) out.push_back(e);
        }
        return out;
    }
    /// Waits until `count` events of `kind` have come; false after `seconds`.
    bool WaitFor(const std::string& kind, size_t count, double seconds) const {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            if (Of(kind).size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    /// Ends the run as closing the window would, so that it writes its dump.
    nlohmann::json Stop() {
        if (_pid <= 0) return {};
        ::kill(_pid, SIGTERM);
        for (int i = 0; i < 500 && ::kill(_pid, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        _pid = 0;
        return nlohmann::json::parse(Read(_dir / "dump.json"), nullptr, false);
    }
    std::string Stderr() const { return Read(_dir / "stderr"); }

private:
    fs::path _dir = fs::temp_directory_path() / ("wigdrop-watch-" + std::to_string(::getpid()));
    int _pid = 0;
};

// One save of the file with every (from, to) replaced: a watcher that looks between two saves
// would reload a half-made edit.
void Replace(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& edits) {
    std::string text = Read(file);
    for (const auto& [from, to] : edits) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    // As an editor saves: a new file put in place, so the reader never sees half of it.
    const fs::path temp = file.string() + ".new";
    std::ofstream(temp) << text;
    fs::rename(temp, file);
}
} // namespace

TEST(ContentWatch, AnEditedStageReloadsAtOnceAndABrokenEditKeepsTheOldOneWithOneError) {
    WatchedRun run;
    ASSERT_TRUE(run.WaitFor("game_start", 1, 30)) << run.Stderr();

    // A broken edit: the stage is not reloaded, and its one error names the file and the field.
    Replace(run.StageFile(), {{"\"_spawnDelayMin\": 0.6", "\"_spawnDelayMin\": \"soon\""}});
    ASSERT_TRUE(run.WaitFor("error", 1, 5)) << run.Stderr();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));  // a few more looks at the file
    const auto errors = run.Of("error");
    ASSERT_EQ(errors.size(), 1u) << run.Stderr();
    const std::string message = errors[0].value("message", "");
    EXPECT_NE(message.find("Stage1.json"), std::string::npos) << message;
    EXPECT_NE(message.find("_spawnDelayMin"), std::string::npos) << message;
    EXPECT_TRUE(run.Of("content_reloaded").empty());
    EXPECT_EQ(run.Of("game_start").size(), 1u) << "the attempt plays on";

    // A good edit after it: reloaded, the attempt restarted, well within a second of the save.
    // (The wig now waits a long time, so the stage is still there to look at when the run ends.)
    Replace(run.StageFile(), {{"\"_spawnDelayMin\": \"soon\"", "\"_spawnDelayMin\": 1000"},
                              {"\"_spawnDelayMax\": 1.0", "\"_spawnDelayMax\": 1000"},
                              {"\"name\": \"GameOverLine\"", "\"name\": \"EditedLine\""}});
    const auto saved = Clock::now();
    ASSERT_TRUE(run.WaitFor("content_reloaded", 1, 5)) << run.Stderr();
    // The polling interval is a quarter second; the margin is for a busy machine.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - saved).count(), 1.5);
    const auto reloaded = run.Of("content_reloaded")[0];
    EXPECT_EQ(reloaded.value("scene", ""), "Game");
    EXPECT_NE(reloaded["files"].dump().find("scenes/Stage1.json"), std::string::npos) << reloaded.dump();
    ASSERT_TRUE(run.WaitFor("game_start", 2, 10)) << "a new attempt starts";
    const nlohmann::json dump = run.Stop();
    ASSERT_TRUE(dump.is_object());
    EXPECT_NE(dump.dump().find(R"("name":"EditedLine")"), std::string::npos);
    EXPECT_EQ(dump.dump().find(R"("name":"GameOverLine")"), std::string::npos);
}
