// wigdrop-stagecheck: plays chosen stages headless with the built-in player at several skills,
// and with no player at all, over many seeds, in parallel; prints a table per stage and can
// write it as CSV and the difficulty curve as a PNG. See README "Stage checker".
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/app/App.h"
#include "src/core/ValueData.h"
#include "src/game/AutoPlayer.h"
#include "tools/stagecheck/DifficultyChart.h"
#include "tools/stagecheck/StageReport.h"
#include "tools/stagecheck/StageRun.h"

namespace {
namespace fs = std::filesystem;

// Printed to stdout for --help with exit code 0, and to stderr below the error message when the
// arguments are bad.
const char* USAGE =
    "usage: wigdrop-stagecheck [options]\n"
    "  --stages LIST     stages to play, e.g. 1-5,12,36 (default 1-36)\n"
    "  --seeds N         seeds per stage and player (default 50)\n"
    "  --first-seed S    the first seed (default 1); seeds S .. S+N-1\n"
    "  --players LIST    of expert, good, casual, beginner, idle (default all five)\n"
    "  --seconds T       longest game in seconds (default 60); a longer one is a time-out\n"
    "  --jobs N          games at once (default: every core)\n"
    "  --csv FILE        also write the table as CSV\n"
    "  --chart FILE      also draw the difficulty curve as a PNG\n"
    "  --game PATH       the wigdrop binary (default: the one beside this tool)\n"
    "  --help            this text\n";

// Settings for one invocation. Two defaults are filled in later: jobs of 0 becomes the core count
// in main, and an empty game path becomes the binary beside this tool. An empty csv or chart path
// means that output is skipped.
struct Options {
    std::vector<int> stages;
    int seeds = 50;
    int64_t firstSeed = 1;
    std::vector<std::string> players = {"expert", "good", "casual", "beginner", StageRun::IDLE_PLAYER};
    double seconds = 60.0;
    int jobs = 0;
    std::string csv, chart, game;
};

// Accepts the text only if strtoll consumes all of it: "12" passes, "12x" stops at the x and
// fails, and a number too large for 64 bits fails through errno. The empty check is needed because
// strtoll reports an empty string as 0 with nothing left over. errno is cleared first since
// strtoll leaves it alone on success. out may be overwritten even when the result is false.
bool ParseInt(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// An empty part between two commas is kept, so "1,,3" gives three parts and ParseStages rejects
// the middle one. A trailing comma adds no part, and an empty string gives none.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    return parts;
}

// Turns a list such as "3-5,4,1" into 1, 3, 4, 5: sorted, each stage once, however the ranges
// overlap.
bool ParseStages(const std::string& text, std::vector<int>& out, std::string& error) {
    out.clear();
    for (const std::string& part : Split(text)) {
        const auto dash = part.find('-');
        int64_t from = 0, to = 0;
        // A single number is parsed into both ends, making it a range of one. A leading minus, as
        // in "-3", leaves an empty text before the dash, which ParseInt refuses.
        const bool ok = dash == std::string::npos ? ParseInt(part, from) && ParseInt(part, to)
                                                  : ParseInt(part.substr(0, dash), from) && ParseInt(part.substr(dash + 1), to);
        if (!ok || from < 1 || to > ValueData::STAGE_NUM || from > to) {
            error = "--stages takes stage numbers and ranges from 1 to 36, e.g. 1-5,12";
            return false;
        }
        for (int64_t s = from; s <= to; ++s) {
            if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(static_cast<int>(s));
        }
    }
    std::sort(out.begin(), out.end());
    return !out.empty();
}

// 0: run; 1: help; 2: bad arguments.
int Parse(int argc, char** argv, Options& o, std::string& error) {
    // Every stage is the default; ParseStages clears this list before filling in the chosen ones.
    for (int s = 1; s <= ValueData::STAGE_NUM; ++s) o.stages.push_back(s);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return 1;
        // Every option other than help takes a value, so an argument in last place is an error
        // whatever its name. Names are checked further down, once the value has been taken.
        if (i + 1 >= argc) {
            error = a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown argument " + a;
            return 2;
        }
        const std::string v = argv[++i];
        int64_t n = 0;
        if (a == "--stages") {
            if (!ParseStages(v, o.stages, error)) return 2;
        } else if (a == "--seeds") {
            // The comma operator sets error and then yields 2 as the return value; the other short
            // error returns work the same way.
            if (!ParseInt(v, n) || n < 1 || n > 100000) return error = "--seeds takes a number from 1", 2;
            o.seeds = static_cast<int>(n);
        } else if (a == "--first-seed") {
            if (!ParseInt(v, o.firstSeed)) return error = "--first-seed takes a whole number", 2;
        } else if (a == "--players") {
            // The defaults are dropped first, so the list replaces them rather than adding to
            // them. Repeated names are kept once, in the order given, which is also the row order
            // of the report.
            o.players.clear();
            for (const std::string& p : Split(v)) {
                if (p != StageRun::IDLE_PLAYER && !AutoPlayer::SkillByName(p)) {
                    return error = "--players takes " + std::string(AutoPlayer::SKILL_NAMES) + " and idle, not '" + p + "'", 2;
                }
                if (std::find(o.players.begin(), o.players.end(), p) == o.players.end()) o.players.push_back(p);
            }
            if (o.players.empty()) return error = "--players needs at least one player", 2;
        } else if (a == "--seconds") {
            char* end = nullptr;
            o.seconds = std::strtod(v.c_str(), &end);
            // Written as !(x > 0) rather than x <= 0 so that NaN, which strtod accepts as text, is
            // refused too. The upper bound also shuts out infinity and keeps the millisecond
            // timeout in StageRun::Play within an int.
            if (v.empty() || *end != '\0' || !(o.seconds > 0) || o.seconds > 3600) {
                return error = "--seconds takes a number of seconds above 0", 2;
            }
        } else if (a == "--jobs") {
            if (!ParseInt(v, n) || n < 1 || n > 1024) return error = "--jobs takes a number from 1", 2;
            o.jobs = static_cast<int>(n);
        } else if (a == "--csv") {
            o.csv = v;
        } else if (a == "--chart") {
            o.chart = v;
        } else if (a == "--game") {
            o.game = v;
        } else {
            error = "unknown option " + a;
            return 2;
        }
    }
    return 0;
}

// A stage counts as built when at least one content root holds its scene file.
bool SceneExists(int stage) {
    for (const std::string& root : engine::App::DefaultContentRoots()) {
        if (fs::exists(fs::path(root) / "scenes" / (ValueData::GetStageName(stage) + ".json"))) return true;
    }
    return false;
}

// The /proc link gives the tool's real location even when the shell found it through PATH, where
// argv[0] may be a bare name. argv[0] is the fallback when the link cannot be read.
std::string GameBeside(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = argv0;
    return (self.parent_path() / "wigdrop").string();
}
} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    const int parsed = Parse(argc, argv, options, error);
    if (parsed == 1) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (parsed == 2) {
        std::fprintf(stderr, "wigdrop-stagecheck: %s\n\n%s", error.c_str(), USAGE);
        return 2;
    }
    if (options.game.empty()) options.game = GameBeside(argv[0]);
    // Checked once before any work, since a binary that cannot be executed would make every queued
    // game fail the same way.
    if (::access(options.game.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "wigdrop-stagecheck: the game binary %s cannot be run (give it with --game)\n", options.game.c_str());
        return 1;
    }

    StageReport report(options.stages, options.players);
    std::vector<RunSpec> runs;
    for (int stage : options.stages) {
        // A stage without a scene queues no games but stays in the report, where it is shown as
        // not built.
        const bool built = SceneExists(stage);
        report.MarkBuilt(stage, built);
        if (!built) continue;
        for (const std::string& player : options.players) {
            for (int i = 0; i < options.seeds; ++i) {
                // Each player gets the same seeds on each stage, so their results are comparable.
                // With first seed 5 and 3 seeds, these are 5, 6 and 7.
                runs.push_back({stage, player, static_cast<uint64_t>(options.firstSeed + i), options.seconds});
            }
        }
    }

    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // No more threads than games: 8 cores and 3 games start 3 threads, and no games start none.
    const size_t jobs = std::min(runs.size(), static_cast<size_t>(options.jobs > 0 ? options.jobs : static_cast<int>(cores)));
    std::atomic<size_t> next{0};
    std::mutex lock;
    size_t done = 0;
    int failures = 0;
    const bool progress = ::isatty(STDERR_FILENO);
    std::vector<std::thread> workers;
    for (size_t w = 0; w < jobs; ++w) {
        workers.emplace_back([&] {
            // fetch_add hands each index to exactly one worker, and a worker leaves once its index
            // is past the end. runs is not changed after the threads start, so it is read without
            // the lock.
            for (size_t i; (i = next.fetch_add(1)) < runs.size();) {
                const RunOutcome outcome = StageRun::Play(options.game, runs[i]);
                // Taken after Play returns, so the games themselves run in parallel. It guards
                // report, done, failures and the stderr output; StageReport does no locking of its
                // own.
                std::lock_guard<std::mutex> guard(lock);
                report.Add(runs[i], outcome);
                ++done;
                if (!outcome.error.empty()) {
                    // The first few failures in full; a broken build fails every run alike.
                    if (++failures <= 3) {
                        // While progress is shown, the leading newline keeps the message off the
                        // counter line, which is redrawn in place with a carriage return.
                        std::fprintf(stderr, "%sstage %d, %s, seed %llu: %s\n", progress ? "\n" : "", runs[i].stage,
                                     runs[i].player.c_str(), static_cast<unsigned long long>(runs[i].seed),
                                     outcome.error.c_str());
                    }
                }
                if (progress) std::fprintf(stderr, "\r%zu/%zu games", done, runs.size());
            }
        });
    }
    // After the joins no worker is left, so the report and the failure count are read without the
    // lock from here on.
    for (auto& t : workers) t.join();
    if (progress) std::fputc('\n', stderr);

    report.PrintTable(std::cout);
    // Exit codes: 0 when all went well, 1 when a game failed to run or an output could not be
    // written, 2 for bad arguments. Missed stages do not count as failures.
    int status = failures > 0 ? 1 : 0;
    if (failures > 0) std::fprintf(stderr, "wigdrop-stagecheck: %d games failed to run\n", failures);
    if (!options.csv.empty()) {
        std::ofstream out(options.csv);
        report.WriteCsv(out);
        // A file that could not be opened leaves the stream in a failed state, in which the writes
        // above do nothing, so this one check covers that case too.
        if (!out) {
            std::fprintf(stderr, "wigdrop-stagecheck: cannot write %s\n", options.csv.c_str());
            status = 1;
        }
    }
    if (!options.chart.empty() && !DifficultyChart::Write(report, options.chart, error)) {
        std::fprintf(stderr, "wigdrop-stagecheck: cannot draw %s: %s\n", options.chart.c_str(), error.c_str());
        status = 1;
    }
    return status;
}
