/*
 * Starts the game binary through a shell, waits for it to end, and reads the event stream, the
 * dump and stderr it left in a scratch folder back into a GameRun. Headless and windowed runs
 * share one path and differ in what stands before the binary and whether --headless follows it.
 * The lookups search the dump depth first and return pointers into the json they were given, so
 * the GameRun has to outlive them.
 */
#include "tests/game/GameRun.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace test {
namespace fs = std::filesystem;

std::vector<nlohmann::json> GameRun::Of(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events) {
        if (e.value("event", "") == kind) out.push_back(e);
    }
    return out;
}

namespace {
// `runner` goes before the binary (an X server to run under); `mode` after it (--headless).
GameRun Run(const std::string& runner, const std::string& mode, const std::string& args, const std::string& tag,
            const std::string& prefs, const std::string& input) {
    // The process id keeps test processes running side by side apart. Runs of one process with the
    // same tag reuse the path, which works because each run removes its folder at the end.
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-e2e-" + tag + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path events = dir / "events.jsonl", dump = dir / "dump.json", err = dir / "stderr.txt";
    const std::string prefsDir = prefs.empty() ? (dir / "prefs").string() : prefs;
    // Each run starts from the default settings unless it names a folder of its own.
    const std::string config = args.find("--config ") == std::string::npos ? " --config " + (dir / "config").string() : "";
    std::string cmd = runner + std::string(WIGDROP_BIN) + mode + " --prefs " + prefsDir + config + " " + args + " --events " +
                      events.string() + " --dump " + dump.string();
    if (!input.empty()) {
        const fs::path script = dir / "input.jsonl";
        std::ofstream(script) << input;
        cmd += " --input " + script.string();
    }
    cmd += " 2> " + err.string();
    GameRun run;
    const int raw = std::system(cmd.c_str());
    // A shell that did not exit normally gives -1. A game killed inside the shell can instead show
    // as 128 plus the signal number.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) run.events.push_back(nlohmann::json::parse(line));
    }
    std::ifstream d(dump);
    // A dump that cannot be parsed becomes a discarded value instead of throwing, and one that was
    // never written stays null, so tests check `status` first.
    if (d) run.dump = nlohmann::json::parse(d, nullptr, false);
    std::ifstream e(err);
    std::stringstream ss;
    ss << e.rdbuf();
    run.stderrText = ss.str();
    fs::remove_all(dir);
    return run;
}
} // namespace

GameRun Play(const std::string& args, const std::string& tag, const std::string& prefs, const std::string& input) {
    return Run("", " --headless", args, tag, prefs, input);
}

bool HasXServer() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

GameRun PlayInWindow(const std::string& args, const std::string& tag, int displayW, int displayH, const std::string& input) {
    // In the sanitizer build the X and GL client libraries keep a few blocks to the end.
    std::string runner = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" SDL_AUDIODRIVER=dummy ";
    // An inherited SDL_VIDEODRIVER would keep the window off the virtual display, so it is unset.
    // With -a each run picks a free server number.
    runner += HasXServer() ? "env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 " + std::to_string(displayW) + "x" +
                                 std::to_string(displayH) + "x24' "
                           : "env SDL_VIDEODRIVER=dummy ";
    return Run(runner, "", args, tag, "", input);
}

const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& tag) {
    // An object is tested before its children. Each one needs a "children" entry, since [] on a
    // const json cannot add it.
    for (const auto& o : objects) {
        if (o.value("tag", "") == tag) return &o;
        if (const nlohmann::json* c = FindObject(o["children"], tag)) return c;
    }
    return nullptr;
}

const nlohmann::json* FindNamed(const nlohmann::json& objects, const std::string& name) {
    for (const auto& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (const nlohmann::json* c = FindNamed(o["children"], name)) return c;
    }
    return nullptr;
}

const nlohmann::json* FindInDump(const nlohmann::json& dump, const std::string& tag) {
    for (const auto& scene : dump["scenes"]) {
        if (const nlohmann::json* o = FindObject(scene["objects"], tag)) return o;
    }
    return nullptr;
}

bool HasScene(const nlohmann::json& dump, const std::string& name) {
    for (const auto& scene : dump["scenes"]) {
        if (scene["name"] == name) return true;
    }
    return false;
}

} // namespace test
