#include "engine/app/App.h"

#include <nlohmann/json.hpp>
#include <signal.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "engine/app/ContentWatch.h"
#include "engine/app/CrashHandler.h"
#include "engine/app/OptionTable.h"
#include "engine/app/PhysicsDebugView.h"
#include "engine/app/Platform.h"
#include "engine/app/Replay.h"
#include "engine/app/ReplayPlayer.h"
#include "engine/app/RunRecorder.h"
#include "engine/app/SettingsBinding.h"
#include "engine/app/Version.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/ContentRoots.h"
#include "engine/core/EventLog.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/UserSettings.h"
#include "engine/content/ContentLibrary.h"
#include "engine/native/NativeCallbacks.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/ui/GraphicsUIBackend.h"

namespace engine {
namespace {
std::vector<App::StartHook>& StartHooks() {
    static std::vector<App::StartHook> hooks;
    return hooks;
}
std::vector<App::StopHook>& StopHooks() {
    static std::vector<App::StopHook> hooks;
    return hooks;
}
bool g_quit = false;
// Set by SIGINT or SIGTERM; the loop ends at the end of the frame, as when the window closes.
volatile std::sig_atomic_t g_signal = 0;

void OnSignal(int signal) { g_signal = signal; }

// Installs the handlers for one run and puts the previous ones back after it.
class SignalScope {
public:
    SignalScope() {
        g_signal = 0;
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &_oldInt);
        sigaction(SIGTERM, &action, &_oldTerm);
    }
    ~SignalScope() {
        sigaction(SIGINT, &_oldInt, nullptr);
        sigaction(SIGTERM, &_oldTerm, nullptr);
    }
    SignalScope(const SignalScope&) = delete;
    SignalScope& operator=(const SignalScope&) = delete;

private:
    struct sigaction _oldInt {};
    struct sigaction _oldTerm {};
};
} // namespace

void App::AddOptions(OptionTable& table, AppOptions& o) {
    using G = OptionTable::Group;
    table.Flag(G::Engine, "--headless", "no window and no audio device; fixed 1/60 s frames, as fast as possible",
               o.headless);
    table.Value(G::Engine, "--screen", "WxH", "screen size in pixels (default: the window, 540x960); the game keeps to shapes 9:21 to 3:4 in it",
                [&o](const std::string& v) {
                    const auto x = v.find('x');
                    int64_t w = 0, h = 0;
                    if (x == std::string::npos || !OptionTable::ParseInt64(v.substr(0, x), w) ||
                        !OptionTable::ParseInt64(v.substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
                        return std::string("--screen takes WxH, for example 1080x2340");
                    }
                    o.screenWidth = static_cast<int>(w);
                    o.screenHeight = static_cast<int>(h);
                    o.screenGiven = true;
                    return std::string();
                });
    table.Value(G::Engine, "--scene", "NAME", "first scene (default: the game's own)", [&o](const std::string& v) {
        // A name, never a path: it is looked up under the content roots.
        if (v.empty() || v.find('/') != std::string::npos || v.find("..") != std::string::npos) {
            return std::string("--scene takes a scene name");
        }
        o.scene = v;
        o.sceneGiven = true;
        return std::string();
    });
    table.Integer(G::Engine, "--frames", "N", "stop after N frames", o.frames, 0, INT64_MAX);
    table.Value(G::Engine, "--seconds", "T", "stop after T seconds of unscaled time", [&o](const std::string& v) {
        double t = 0.0;
        if (!OptionTable::ParseDouble(v, t) || t < 0) return std::string("--seconds takes a number of seconds");
        o.seconds = t;
        return std::string();
    });
    table.Value(G::Engine, "--seed", "S", "seed of every random draw", [&o](const std::string& v) {
        int64_t s = 0;
        if (!OptionTable::ParseInt64(v, s)) return std::string("--seed takes a whole number");
        o.seed = static_cast<uint64_t>(s);
        o.seedGiven = true;
        return std::string();
    });
    table.Text(G::Engine, "--prefs", "DIR", "folder of the preference store", o.prefsDir);
    table.Text(G::Engine, "--config", "DIR", "folder of settings.json (default: $WIGDROP_CONFIG, else $XDG_CONFIG_HOME/wigdrop)",
               o.configDir);
    table.Text(G::Engine, "--input", "FILE", "scripted touches, keys and pad input (JSON lines, see README \"Command line\")", o.inputFile);
    table.Text(G::Engine, "--virtual-pad", "FILE",
               "plug in a virtual game controller played from FILE (button, axis and pad lines) through SDL's pad events",
               o.virtualPad);
    table.Text(G::Engine, "--screenshot", "FILE", "write a PNG of the last frame at exit", o.screenshot);
    table.Text(G::Engine, "--device-model", "NAME",
               "the device model name the game reads (default: this machine's; \"iPad\" in it makes a tablet)",
               o.deviceModel);
    table.Text(G::Engine, "--dump", "FILE|-", "write the live object tree as JSON at exit", o.dump);
    table.Text(G::Engine, "--events", "FILE|-", "one JSON line per event", o.events);
    table.Flag(G::Engine, "--debug-draw", "show the physics view (colliders, joints, contacts, effectors); F3 toggles it",
               o.debugDraw);
    table.Flag(G::Engine, "--watch",
               "reload the running scene and its templates when their files change (an edit with an error is shown, "
               "the last good version plays on)",
               o.watch);
    table.Text(G::Engine, "--record", "FILE", "write the run as it goes, to play it back with --replay", o.record);
    table.Text(G::Engine, "--replay", "FILE",
               "play a recorded run back (its options first, then these); stops where it differs", o.replay);
    table.AddCheck([&o] {
        if (!o.replay.empty() && !o.virtualPad.empty()) return std::string("--replay plays its recorded input: drop --virtual-pad");
        return !o.replay.empty() && !o.inputFile.empty() ? std::string("--replay plays its recorded input: drop --input")
                                                         : std::string();
    });
    table.Text(G::Engine, "--frame-stats", "FILE",
               "write per-frame wall and CPU times as JSON at exit (spread, slow frames and their loads)",
               o.frameStats);
    table.Value(G::Engine, "--vsync", "on|off",
                "wait for the display's refresh where it offers one (default on); else frames are paced by sleeping",
                [&o](const std::string& v) {
                    if (v != "on" && v != "off") return std::string("--vsync takes on or off");
                    o.vsync = v == "on";
                    return std::string();
                });
    table.Integer(G::Engine, "--fps-cap", "N",
                  "at most N frames a second in a window (0: no cap; default: the game's frame rate, or the display's with vsync)",
                  o.fpsCap, 0, 1000);
    table.Text(G::Engine, "--log", "FILE",
               "also write the log to FILE (default: $XDG_STATE_HOME/wigdrop/wigdrop.log in a window, none headless)",
               o.logFile);
    table.Value(G::Engine, "--content", "DIR", "an extra content folder (repeatable; searched first)",
                [&o](const std::string& v) {
                    std::error_code ec;
                    if (!std::filesystem::is_directory(v, ec)) return "--content " + v + ": no such folder";
                    o.contentRoots.push_back(v);
                    return std::string();
                });
}

namespace {
// Options that only observe or bound a run, or that a replay takes from the recording itself
// (the input of --input and --virtual-pad is recorded as the events the game saw);
// --seed and --screen are written with the values the run used.
bool ShapesTheRun(const std::string& name) {
    static const char* const OBSERVERS[] = {"--record",   "--replay", "--events",    "--dump",        "--screenshot",
                                            "--frames",   "--seconds", "--headless", "--input",       "--virtual-pad",
                                            "--prefs",    "--config", "--debug-draw", "--seed",       "--screen",
                                            "--log",      "--frame-stats", "--watch", "--vsync",      "--fps-cap"};
    for (const char* o : OBSERVERS) {
        if (name == o) return false;
    }
    return true;
}
} // namespace

int App::ParseCommandLine(const OptionTable& table, int argc, char** argv, AppOptions& options) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--replay") continue;
        std::string error;
        const std::optional<Replay> replay = Replay::Load(args[i + 1], error);
        if (!replay) {
            std::fprintf(stderr, "wigdrop: --replay: %s\n", error.c_str());
            return 2;
        }
        args.insert(args.begin(), replay->args.begin(), replay->args.end());
        break;
    }
    std::vector<const char*> list{argc > 0 ? argv[0] : "wigdrop"};
    for (const auto& a : args) list.push_back(a.c_str());
    std::string error;
    switch (table.Parse(static_cast<int>(list.size()), list.data(), error)) {
    case OptionTable::Result::Run: {
        options.runArgs.clear();
        for (size_t i = 0; i < args.size(); ++i) {
            const bool value = table.TakesValue(args[i]) && i + 1 < args.size();
            if (ShapesTheRun(args[i])) {
                options.runArgs.push_back(args[i]);
                if (value) options.runArgs.push_back(args[i + 1]);
            }
            if (value) ++i;
        }
        return -1;
    }
    case OptionTable::Result::Help: std::fputs(table.Usage("wigdrop").c_str(), stdout); return 0;
    case OptionTable::Result::Version: std::printf("%s\n", Version::Text().c_str()); return 0;
    case OptionTable::Result::Bad: break;
    }
    std::fprintf(stderr, "wigdrop: %s\n\n%s", error.c_str(), table.Usage("wigdrop").c_str());
    return 2;
}

std::vector<std::string> App::DefaultContentRoots() { return ContentRoots::Defaults(); }

void App::AddStartHook(StartHook hook) { StartHooks().push_back(std::move(hook)); }
void App::AddStopHook(StopHook hook) { StopHooks().push_back(std::move(hook)); }
void App::RequestQuit() { g_quit = true; }
bool App::QuitRequested() { return g_quit; }

namespace {
// Every draw of the run comes from this one seeded source; a run without --seed still gets a
// fresh game each time.
uint64_t RunSeed(const AppOptions& options) {
    return options.seedGiven ? options.seed
                             : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The engine's own services of a run, opened in this order before the game's start hooks and
// closed in the reverse order after its stop hooks.
class EngineServices {
public:
    EngineServices(Runtime& runtime, const AppOptions& options, const std::filesystem::path& prefsFolder) {
        // Headless runs open no device: channel states follow the game clock exactly as with one,
        // and closing even SDL's dummy output waits out its mixer thread (tens of ms per run).
        // Without a device the game runs silent; finding one can take tens of milliseconds, which
        // the first frames do not wait for (RunFrames puts it to use when it is there).
        if (!options.headless) AudioDevice::OpenInBackground();
        Prefs::SetFolder(prefsFolder);
        _ui = std::make_unique<GraphicsUIBackend>();
        UIBackend::Install(_ui.get());
        NativeCallbacks::Clear();
        NativeCallbacks::AttachTo(runtime);
    }
    /// After the stop hooks: writes still pending at a normal quit are flushed.
    void Close() {
        if (!_ui) return;
        UIBackend::Install(nullptr);
        _ui.reset();
        Prefs::Close();
        AudioDevice::Close();
    }
    ~EngineServices() { Close(); }

private:
    std::unique_ptr<GraphicsUIBackend> _ui;
};

bool StartRun(Runtime& runtime, const AppOptions& options) {
    for (auto& hook : StartHooks()) {
        if (!hook(runtime, options)) return false;
    }
    if (options.scene.empty()) {
        std::fprintf(stderr, "wigdrop: no first scene (give --scene NAME)\n");
        return false;
    }
    return runtime.LoadSceneNow(options.scene);
}

bool Finished(const Runtime& runtime, const AppOptions& options) {
    if (g_quit || g_signal != 0) return true;
    if (const Platform* platform = Platform::Current(); platform && !platform->StartError().empty()) return true;
    // A scene that cannot load (a stage, say) would leave an endless run behind.
    if (!runtime.FailedSceneLoads().empty()) return true;
    if (options.frames >= 0 && Time::FrameCount() >= options.frames) return true;
    return options.seconds >= 0 && Time::UnscaledTimeSinceStart() >= options.seconds - 1e-9;
}

// What --record and --replay add to the loop: the recording written after each frame, or the
// recorded time steps played and every frame's state checked against the recording.
struct RunLog {
    Platform* platform = nullptr;
    std::unique_ptr<RunRecorder> recorder;
    std::optional<Replay> replay;
    std::string replayPath;
    int64_t differsAt = 0;  // the first frame whose state is not the recorded one
    std::filesystem::path prefsFolder;  // the store of the run: a replay's own throwaway copy
    bool throwaway = false;
    RunLog() = default;
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;
    ~RunLog() {
        std::error_code ec;
        if (throwaway) std::filesystem::remove_all(prefsFolder, ec);
    }
};

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes;
}

// A replay plays on copies of the store and the settings it was recorded with, in a folder of
// its own.
bool MakeThrowawayStore(RunLog& log, std::string& error) {
    static int count = 0;
    log.prefsFolder = std::filesystem::temp_directory_path() /
                      ("wigdrop-replay-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    std::error_code ec;
    std::filesystem::remove_all(log.prefsFolder, ec);
    std::filesystem::create_directories(log.prefsFolder, ec);
    log.throwaway = true;
    if (ec) {
        error = "cannot make a folder for the replay's preference store: " + ec.message();
        return false;
    }
    // The settings beside the store, in the same throwaway folder.
    UserSettings::SetFolder(log.prefsFolder);
    for (const auto& [bytes, name] : {std::pair{&log.replay->prefs, PrefStore::FILE_NAME},
                                      std::pair{&log.replay->settings, UserSettings::FILE_NAME}}) {
        if (bytes->empty()) continue;
        std::ofstream out(log.prefsFolder / name, std::ios::binary);
        out << *bytes;
        if (!out) {
            error = "cannot write the replay's " + std::string(name) + " in " + log.prefsFolder.string();
            return false;
        }
    }
    return true;
}

double FrameBudget() { return 1.0 / (Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60); }

// How long a window's frame lasts at least (0: no wait), given how long its work and present
// took. A vsync'd present waits for the display itself; one that came back in well under a
// refresh did not (a virtual display), and the loop sleeps instead, as it does without vsync.
double FramePace(const AppOptions& options, const Window& window, double frameSeconds) {
    if (options.fpsCap > 0) return 1.0 / options.fpsCap;
    if (options.fpsCap == 0) return 0.0;
    if (window.Vsync() && frameSeconds >= 0.5 * window.RefreshSeconds()) return 0.0;
    return FrameBudget();
}

// One frame, timed for --frame-stats: the work of the frame, not the wait after it.
void TimedStep(Runtime& runtime, float elapsed) {
    if (!FrameStats::Recording()) {
        runtime.Step(elapsed);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpu = FrameStats::ThreadCpuSeconds();
    runtime.Step(elapsed);
    FrameStats::FrameDone(Time::FrameCount(), std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                          FrameStats::ThreadCpuSeconds() - cpu);
}

// Headless frames are a fixed 1/60 s, as fast as possible; a window's frames take real time
// and are paced to the target frame rate. A replay takes each frame's time step from the
// recording, windowed or not, so a windowed run replays exactly.
void RunFrames(Runtime& runtime, const AppOptions& options, RunLog& log, SettingsBinding& settings) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // The hidden switch of the crash report's test: WIGDROP_CRASH_TEST=N crashes after frame N.
    const char* crashTest = std::getenv("WIGDROP_CRASH_TEST");
    const int64_t crashFrame = crashTest && *crashTest ? std::atoll(crashTest) : -1;
    std::string sceneNote;
    while (!Finished(runtime, options)) {
        const auto now = Clock::now();
        float dt = 1.0f / 60.0f;
        if (log.replay) {
            const auto index = static_cast<size_t>(Time::FrameCount());
            if (index >= log.replay->frames.size()) break;
            dt = log.replay->frames[index].dt;
        } else if (!options.headless) {
            dt = std::chrono::duration<float>(now - last).count();
        }
        last = now;
        AudioDevice::Poll();
        ReplayPlayer::NextFrame(dt);
        TimedStep(runtime, dt);
        ReplayPlayer::AfterFrame(runtime);
        settings.Frame();
        const int64_t frame = Time::FrameCount();
        if (const Scene* scene = runtime.GetActiveScene(); scene && scene->Name() != sceneNote) {
            sceneNote = scene->Name();
            CrashHandler::SetNote("scene", sceneNote);
        }
        if (frame == crashFrame) CrashHandler::CrashForTest();
        if (log.recorder || log.replay) {
            const uint64_t sum = Replay::StateChecksum(runtime);
            if (log.recorder) log.recorder->Frame(frame, dt, sum, log.platform->FrameInput());
            const Replay::Frame* recorded = log.replay ? &log.replay->frames[static_cast<size_t>(frame - 1)] : nullptr;
            if (recorded && recorded->checked && recorded->checksum != sum) {
                log.differsAt = frame;
                break;
            }
        }
        if (options.headless) continue;
        const double pace = FramePace(options, log.platform->GetWindow(), std::chrono::duration<double>(Clock::now() - now).count());
        if (pace > 0.0) std::this_thread::sleep_until(now + std::chrono::duration<double>(pace));
    }
}

// Opens --replay (refusing a recording of another build or other content) and --record.
bool OpenRunLog(RunLog& log, const AppOptions& options, const std::vector<std::string>& roots, uint64_t seed) {
    std::string error;
    log.prefsFolder = options.prefsDir.empty() ? Prefs::DefaultFolder() : std::filesystem::path(options.prefsDir);
    if (!options.replay.empty() || !options.record.empty()) {
        const std::string content = Replay::ContentHash(roots);
        if (!options.replay.empty()) {
            log.replay = Replay::Load(options.replay, error);
            if (!log.replay) {
                std::fprintf(stderr, "wigdrop: --replay: %s\n", error.c_str());
                return false;
            }
            log.replayPath = options.replay;
            std::string mismatch;
            if (log.replay->build != Replay::BuildId()) {
                mismatch = "another build of wigdrop (" + (log.replay->version.empty() ? "unknown" : log.replay->version) +
                           ", this is " + Version::Text() + ")";
            } else if (log.replay->content != content) {
                mismatch = "other content";
            }
            if (!mismatch.empty()) {
                std::fprintf(stderr, "wigdrop: --replay %s: recorded with %s; it cannot play back the same here\n",
                             options.replay.c_str(), mismatch.c_str());
                return false;
            }
            log.platform->SetReplay(std::move(log.replay->input));
            log.platform->SetPauseOnFocusLoss(log.replay->pauseOnFocusLoss);
            if (!MakeThrowawayStore(log, error)) {
                std::fprintf(stderr, "wigdrop: --replay %s: %s\n", options.replay.c_str(), error.c_str());
                return false;
            }
        }
        if (!options.record.empty()) {
            Replay header;
            header.version = Version::Text();
            header.build = Replay::BuildId();
            header.content = content;
            header.seed = seed;
            // The size the game sees, which a window too small for the asked size shrinks.
            header.screenWidth = Screen::Width();
            header.screenHeight = Screen::Height();
            header.scene = options.scene;
            header.args = options.runArgs;
            header.prefs = ReadBytes(log.prefsFolder / PrefStore::FILE_NAME);
            header.settings = ReadBytes(UserSettings::FilePath());
            header.pauseOnFocusLoss = options.pauseOnFocusLoss;
            for (const std::string& a : {std::string("--seed"), std::to_string(seed), std::string("--screen"),
                                         std::to_string(header.screenWidth) + "x" + std::to_string(header.screenHeight)}) {
                header.args.push_back(a);
            }
            log.recorder = RunRecorder::Open(options.record, header, error);
            if (!log.recorder) {
                std::fprintf(stderr, "wigdrop: %s\n", error.c_str());
                return false;
            }
        }
    }
    return true;
}

bool WriteFrameStats(const std::string& target) {
    std::ofstream out(target);
    // Notes quote game text; a cut-off character must not lose the whole file.
    out << FrameStats::Summary(FrameBudget()).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (out) return true;
    Log::Error("cannot write the frame stats to '" + target + "'");
    return false;
}

bool WriteDump(Runtime& runtime, const std::string& target) {
    const std::string text = runtime.Dump().dump(2);
    if (target == "-") {
        std::fputs(text.c_str(), stdout);
        std::fputc('\n', stdout);
        return true;
    }
    std::ofstream out(target);
    out << text << '\n';
    if (out) return true;
    Log::Error("cannot write the dump to '" + target + "'");
    return false;
}

// The end of a run: the last picture, the stop hooks, then the object tree as it was left.
int FinishRun(Runtime& runtime, EngineServices& services, SettingsBinding& settings, const AppOptions& options) {
    int status = 0;
    std::string error;
    if (!options.screenshot.empty() && !ScreenCapture::CaptureNow(options.screenshot, &error)) {
        Log::Error("--screenshot " + options.screenshot + ": " + error);
        status = 1;
    }
    for (auto& hook : StopHooks()) hook(runtime, options);
    settings.Finish();
    services.Close();
    if (!options.dump.empty() && !WriteDump(runtime, options.dump)) status = 1;
    if (!options.frameStats.empty() && !WriteFrameStats(options.frameStats)) status = 1;
    if (g_signal != 0) std::fprintf(stderr, "wigdrop: %s: ended the run\n", g_signal == SIGINT ? "SIGINT" : "SIGTERM");
    if (!runtime.FailedSceneLoads().empty()) {
        std::fprintf(stderr, "wigdrop: scene '%s' could not be loaded; the run ended\n", runtime.FailedSceneLoads().front().c_str());
        status = 1;
    }
    return status;
}

// The window-system icon, drawn on a thread of its own while the first scene loads. A window
// without its icon still plays: a missing or broken icon is only reported.
class WindowIcon {
public:
    WindowIcon(Platform& platform, Runtime& runtime, const AppOptions& options) {
        if (options.windowIcon.empty() || platform.GetWindow().Headless()) return;
        // The baked picture where the build made one (art/NAME@1x.png beside art/NAME.svg), else the file.
        const std::string& icon = options.windowIcon;
        std::string path;
        if (icon.size() > 4 && icon.compare(icon.size() - 4, 4, ".svg") == 0)
            path = runtime.Content().Find(icon.substr(0, icon.size() - 4) + "@1x.png");
        if (path.empty()) path = runtime.Content().Find(icon);
        if (path.empty()) {
            Log::Warning("window icon: no " + icon + " in the content folders");
            return;
        }
        _picture = std::async(std::launch::async, [path] {
            Made made;
            made.surface = Window::LoadIcon(path, made.error);
            return made;
        });
    }
    ~WindowIcon() {
        if (_picture.valid()) SDL_FreeSurface(_picture.get().surface);
    }
    WindowIcon(const WindowIcon&) = delete;
    WindowIcon& operator=(const WindowIcon&) = delete;
    void Apply(Window& window) {
        if (!_picture.valid()) return;
        Made made = _picture.get();
        if (!made.surface) Log::Warning("window icon: " + made.error);
        window.SetIcon(made.surface);
        SDL_FreeSurface(made.surface);
    }

private:
    struct Made {
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    std::future<Made> _picture;
};

int RunWithRuntime(const AppOptions& options) {
    std::vector<std::string> roots = options.contentRoots;
    for (auto& r : App::DefaultContentRoots()) roots.push_back(r);
    const uint64_t seed = RunSeed(options);
    Random::Seed(seed);
    CrashHandler::SetNote("seed", std::to_string(seed));
    Runtime runtime(roots);
    std::string error;
    if (!options.deviceModel.empty()) Screen::OverrideDevice(options.deviceModel, "");
    UserSettings::SetFolder(options.configDir);
    AppOptions windowOptions = options;
    SettingsBinding::WindowSize(options, windowOptions.screenWidth, windowOptions.screenHeight);
    std::unique_ptr<Platform> platform = Platform::Open(windowOptions, error);
    if (!platform) {
        std::fprintf(stderr, "wigdrop: %s\n", error.c_str());
        return 1;
    }
    platform->Attach(runtime);
    WindowIcon icon(*platform, runtime, options);
    CrashHandler::SetWindowOpen(!options.headless);
    struct WindowNote {
        ~WindowNote() { CrashHandler::SetWindowOpen(false); }
    } windowNote;
    // After the platform, so that it reads the toggle key of the frame it arrives in.
    PhysicsDebugView physicsView(options.debugDraw);
    runtime.AddSubsystem(&physicsView);
    struct Detach {
        Runtime& runtime;
        Subsystem* subsystem;
        ~Detach() { runtime.RemoveSubsystem(subsystem); }
    } detachView{runtime, &physicsView};
    std::optional<ContentWatch> watch;
    if (options.watch) {
        watch.emplace(runtime, seed);
        runtime.AddSubsystem(&*watch);
    }
    struct DetachWatch {
        Runtime& runtime;
        std::optional<ContentWatch>& watch;
        ~DetachWatch() {
            if (watch) runtime.RemoveSubsystem(&*watch);
        }
    } detachWatch{runtime, watch};
    RunLog log;
    log.platform = platform.get();
    if (!OpenRunLog(log, options, roots, seed)) return 1;
    EngineServices services(runtime, options, log.prefsFolder);
    SettingsBinding settings(runtime, *platform, options);
    const SignalScope signals;
    if (!options.frameStats.empty()) FrameStats::Start();
    const auto startWall = std::chrono::steady_clock::now();
    const double startCpu = FrameStats::ThreadCpuSeconds();
    const bool started = StartRun(runtime, options);
    FrameStats::StartupDone(std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall).count(),
                            FrameStats::ThreadCpuSeconds() - startCpu);
    if (!started) {
        // The start hooks that did run set things up (the desktop host, the haptics) that must be
        // taken down while the runtime still exists, as after a normal run; the engine's own
        // services close with `services`.
        for (auto& hook : StopHooks()) hook(runtime, options);
        settings.Finish();
        return 1;
    }
    icon.Apply(platform->GetWindow());
    // A recording of part of a run begins with the state the run had there.
    if (log.replay) log.replay->start.Apply(runtime);
    RunFrames(runtime, options, log, settings);
    int status = FinishRun(runtime, services, settings, options);
    // A window's renderer starts at its first frame (see Platform::Open).
    if (const std::string& why = platform->StartError(); !why.empty()) {
        std::fprintf(stderr, "wigdrop: %s\n", why.c_str());
        status = 1;
    }
    if (log.differsAt > 0) {
        std::fprintf(stderr, "wigdrop: --replay %s: the run differs from the recording at frame %lld; it stopped there\n",
                     log.replayPath.c_str(), static_cast<long long>(log.differsAt));
        return 1;
    }
    return status;
}
} // namespace

namespace {
// The log file and the crash report, for the whole run.
class CrashReportScope {
public:
    explicit CrashReportScope(const AppOptions& options) {
        const std::filesystem::path path =
            !options.logFile.empty() ? std::filesystem::path(options.logFile)
                                     : options.headless ? std::filesystem::path() : Log::DefaultFilePath();
        std::string error;
        if (!path.empty() && !Log::OpenFile(path, Version::Text(), error)) Log::Warning(error);
        CrashHandler::SetNote("version", Version::Text());
        if (!options.replay.empty()) CrashHandler::SetNote("replaying", options.replay);
        if (!options.record.empty()) CrashHandler::SetNote("recording", options.record);
        CrashHandler::Install();
    }
    ~CrashReportScope() {
        CrashHandler::Uninstall();
        Log::CloseFile();
    }
    CrashReportScope(const CrashReportScope&) = delete;
    CrashReportScope& operator=(const CrashReportScope&) = delete;
};
} // namespace

int App::Run(const AppOptions& options) {
    g_quit = false;
#ifdef __GLIBC__
    // Art is rasterised into buffers of megabytes on worker threads and freed once uploaded.
    // glibc would raise its mmap threshold after the first such free and keep the later ones in
    // the threads' heaps (about 100 MB at 1080 x 2340); a fixed threshold gives them back.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    if (!options.events.empty() && !EventLog::Open(options.events)) return 1;
    const CrashReportScope crashReport(options);
    const int status = RunWithRuntime(options);
    // The run's state goes with the run: a second run in this process starts afresh.
    Services::Reset();
    EventLog::Close();
    return status;
}

} // namespace engine
