/*
 * Runs one headless game as a child process and reduces its output to a single outcome. Play
 * builds the command line with Arguments, reads JSON lines from the child's stdout through a pipe,
 * and stops the child once the game has ended or has been silent too long. FromEvents then turns
 * the collected events into cleared or missed, a duration and a cause. Trouble in running the game
 * is reported as cause "error" with a message. Each call uses its own scratch folder, pipe and
 * child, which lets the checker call Play from several threads.
 */
#include "tools/stagecheck/StageRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

// POSIX leaves this declaration to the program; it passes the tool's own environment on to the
// game.
extern char** environ;

namespace {
constexpr double FRAME_SECONDS = 1.0 / 60.0;  // headless frames are fixed
} // namespace

const std::vector<std::string>& StageRun::Causes() {
    // The clear must stay first, because the report drops the first entry to get its miss columns.
    // The order here is the column order.
    static const std::vector<std::string> causes = {"riding",  "bottom line", "fallen off", "cut",
                                                    "eaten",   "frozen",      "timeout",    "error"};
    return causes;
}

std::vector<std::string> StageRun::Arguments(const RunPlan& plan) {
    std::vector<std::string> args = {"--headless", "--stage", std::to_string(plan.stage), "--seed",
                                     std::to_string(plan.seed), "--seconds", std::to_string(plan.seconds),
                                     "--events", "-"};
    // The idle player is no skill of the game: leaving the option out means nobody plays.
    if (plan.player != IDLE_PLAYER) {
        args.push_back("--autoplay-skill");
        args.push_back(plan.player);
    }
    return args;
}

RunOutcome StageRun::FromEvents(const std::vector<nlohmann::json>& events) {
    RunOutcome out;
    int64_t startFrame = -1;
    std::string lost;
    for (const auto& e : events) {
        const std::string kind = e.value("event", "");
        // The first start counts; later ones do not move it. Start at frame 30 and end at frame
        // 630 gives 600 frames, or 10 seconds.
        if (kind == "game_start" && startFrame < 0) {
            startFrame = e.value("frame", int64_t{0});
        } else if (kind == "wig_lost") {
            lost = e.value("cause", "");
        } else if (kind == "game_end") {
            out.cleared = e.value("cleared", false);
            const int64_t frames = e.value("frame", int64_t{0}) - (startFrame < 0 ? 0 : startFrame);
            out.seconds = static_cast<double>(frames) * FRAME_SECONDS;
            // A clear wins over any wig lost earlier. For a miss, the latest wig_lost cause is
            // used, then the cause in the end event, then "bottom line".
            out.cause = out.cleared ? "riding" : (lost.empty() ? e.value("cause", "bottom line") : lost);
            return out;
        }
    }
    // Without an end event a lost wig still names the miss, and seconds stays 0.
    out.cause = lost.empty() ? "timeout" : lost;
    return out;
}

RunOutcome StageRun::Play(const std::string& game, const RunPlan& plan) {
    namespace fs = std::filesystem;
    RunOutcome failed;
    failed.cause = "error";
    // mkdtemp replaces the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/wigdrop-stagecheck-XXXXXX";
    if (!::mkdtemp(pattern)) {
        failed.error = "cannot make a scratch folder";
        return failed;
    }
    const fs::path scratch = pattern;
    const std::string prefs = (scratch / "prefs").string();
    const std::string errPath = (scratch / "stderr.txt").string();

    std::vector<std::string> args = {game, "--prefs", prefs, "--config", (scratch / "config").string()};
    for (auto& a : Arguments(plan)) args.push_back(a);
    // These pointers refer into the strings of args, which must stay unchanged until the spawn.
    // The list has to end in a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFd[2];
    if (::pipe(pipeFd) != 0) {
        fs::remove_all(scratch);
        failed.error = "cannot make a pipe";
        return failed;
    }
    // In the child, stdout becomes the pipe, and the two original descriptors are closed after the
    // copy is made. stderr goes to a file, so it cannot mix with the events and can be quoted if
    // the game fails. The parent closes its own write end after the spawn; while it held that
    // open, read would not report the end of the stream.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFd[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFd[1]);
    if (spawned != 0) {
        ::close(pipeFd[0]);
        fs::remove_all(scratch);
        failed.error = "cannot start " + game;
        return failed;
    }

    // Lines as they come; the rest of a game after its end (the result panel) tells nothing.
    std::vector<nlohmann::json> events;
    std::string pending;
    bool ended = false;
    bool hung = false;
    char buffer[4096];
    // Headless games run far faster than real time; one that says nothing for this long hangs.
    const int silenceMs = static_cast<int>(std::max(60.0, plan.seconds) * 1000.0);
    while (!ended) {
        pollfd watch{pipeFd[0], POLLIN, 0};
        if (::poll(&watch, 1, silenceMs) == 0) {
            hung = true;
            break;
        }
        const ssize_t n = ::read(pipeFd[0], buffer, sizeof buffer);
        // Zero means the child closed its output, a negative value that the read failed; both end
        // the reading.
        if (n <= 0) break;
        pending.append(buffer, static_cast<size_t>(n));
        size_t newline;
        // A read may stop in the middle of a line, so the unfinished rest waits in pending for the
        // next one.
        while ((newline = pending.find('\n')) != std::string::npos) {
            // With exceptions turned off, text that is not JSON comes back as a discarded value
            // and is skipped.
            nlohmann::json line = nlohmann::json::parse(pending.substr(0, newline), nullptr, false);
            pending.erase(0, newline + 1);
            if (line.is_discarded()) continue;
            ended = ended || line.value("event", "") == "game_end";
            events.push_back(std::move(line));
        }
    }
    // A child whose stream closed by itself is not killed, so its own exit status can be judged
    // below. waitpid then collects it in each case, leaving no zombie.
    if (ended || hung) ::kill(pid, SIGKILL);
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);

    RunOutcome out = FromEvents(events);
    const bool exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (hung) {
        out = failed;
        out.error = "the game stopped answering";
    } else if (!ended && !exitedWell) {
        std::ifstream err(errPath);
        std::stringstream text;
        text << err.rdbuf();
        failed.error = text.str().empty() ? "the game failed" : text.str();
        out = failed;
    }
    // Comes last because the error text is read from a file in this folder.
    fs::remove_all(scratch);
    return out;
}
