// The real game as a whole process, the way a player or a test meets it: start-up to the first
// presented frame (against the bare SDL2 window with the same renderer flags), a headless
// stage's speed including start and exit, the exit after the last frame and the frame times a
// window's run reports with --frame-stats. The programs are the ones built beside this one.
// The windowed cases need a display (run under xvfb-run) and are skipped without one.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

fs::path BuiltBeside(const char* name) {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path() / name;
}

double Monotonic() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

fs::path Scratch(const std::string& what) {
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-bench-" + std::to_string(::getpid()) + "-" + what);
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir;
}

// Runs the program to its end, its output to `out` (or nowhere); false with `error` when it
// cannot start or does not end well.
bool Run(const std::vector<std::string>& args, std::string& error, const fs::path& out = "/dev/null") {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        error = "cannot start " + args[0];
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = args[0] + " failed (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

std::string SizeArg(const benchmark::State& state) {
    return std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
}

// Exec to the first presented title frame, windowed, with a fresh preference store.
void BM_GameStartToFirstFrame(benchmark::State& state) {
    if (!HasDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
    const fs::path dir = Scratch("start");
    const std::string game = BuiltBeside("wigdrop").string(), stats = (dir / "frames.json").string();
    for (auto _ : state) {
        std::error_code ec;
        fs::remove_all(dir / "prefs", ec);
        std::string error;
        const double start = Monotonic();
        if (!Run({game, "--screen", SizeArg(state), "--frames", "1", "--prefs", (dir / "prefs").string(), "--frame-stats", stats},
                 error))
            return state.SkipWithError(error.c_str());
        state.SetIterationTime(ReadJson(stats).value("firstPresentClock", start) - start);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_GameStartToFirstFrame)->Args({540, 960})->Args({1080, 2340})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The yardstick: a bare SDL2 program opening the same window and presenting one frame.
void BM_BareWindowStartToFirstFrame(benchmark::State& state) {
    if (!HasDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
    const fs::path dir = Scratch("bare");
    const std::string bare = BuiltBeside("wigdrop-bare-window").string();
    for (auto _ : state) {
        std::string error;
        const double start = Monotonic();
        if (!Run({bare, SizeArg(state)}, error, dir / "out.txt")) return state.SkipWithError(error.c_str());
        std::ifstream in(dir / "out.txt");
        double presented = start;
        in >> presented;
        state.SetIterationTime(presented - start);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_BareWindowStartToFirstFrame)->Args({540, 960})->Args({1080, 2340})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A 60 s autoplay of a stage headless, start and exit included: how many times real time.
void BM_HeadlessStage60s(benchmark::State& state) {
    const fs::path dir = Scratch("headless");
    const std::string game = BuiltBeside("wigdrop").string(), stats = (dir / "frames.json").string();
    double exitSeconds = 0.0, frameMs = 0.0;
    for (auto _ : state) {
        std::string error;
        const double start = Monotonic();
        if (!Run({game, "--headless", "--stage", std::to_string(state.range(0)), "--autoplay", "--seconds", "60", "--seed", "1",
                  "--prefs", (dir / "prefs").string(), "--frame-stats", stats},
                 error))
            return state.SkipWithError(error.c_str());
        const double end = Monotonic();
        state.SetIterationTime(end - start);
        const nlohmann::json s = ReadJson(stats);
        exitSeconds += end - s.value("lastFrameClock", end);
        frameMs += s["wallMs"].value("median", 0.0);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["exit_ms"] = 1000.0 * exitSeconds / runs;
    state.counters["frame_median_ms"] = frameMs / runs;
    // 60 s of play per run.
    state.counters["x_real_time"] = benchmark::Counter(60.0 * runs, benchmark::Counter::kIsRate);
    fs::remove_all(dir);
}
BENCHMARK(BM_HeadlessStage60s)->Arg(1)->Arg(6)->Arg(36)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A windowed title held for 5 s: the frame times it reports (wall and CPU of the frame's work).
void BM_WindowedTitleFrames(benchmark::State& state) {
    if (!HasDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
    const fs::path dir = Scratch("frames");
    const std::string game = BuiltBeside("wigdrop").string(), stats = (dir / "frames.json").string();
    double wall = 0.0, p99 = 0.0, cpu = 0.0, over = 0.0;
    for (auto _ : state) {
        std::error_code ec;
        fs::remove_all(dir / "prefs", ec);
        std::string error;
        if (!Run({game, "--screen", SizeArg(state), "--seconds", "5", "--prefs", (dir / "prefs").string(), "--frame-stats", stats,
                  "--vsync", "off"},
                 error))
            return state.SkipWithError(error.c_str());
        const nlohmann::json s = ReadJson(stats);
        const double median = s["wallMs"].value("median", 0.0);
        wall += median;
        p99 += s["wallMs"].value("p99", 0.0);
        cpu += s["cpuMs"].value("median", 0.0);
        over += static_cast<double>(s.value("overBudget", nlohmann::json::array()).size()) / std::max(1, s.value("count", 1));
        state.SetIterationTime(median / 1000.0);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["wall_median_ms"] = wall / runs;
    state.counters["wall_p99_ms"] = p99 / runs;
    state.counters["cpu_median_ms"] = cpu / runs;
    state.counters["over_budget_share"] = over / runs;
    fs::remove_all(dir);
}
BENCHMARK(BM_WindowedTitleFrames)->Args({540, 960})->Args({1080, 2340})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
