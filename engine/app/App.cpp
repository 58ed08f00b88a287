#include "engine/app/App.h"

#include <nlohmann/json.hpp>
#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/app/OptionTable.h"
#include "engine/app/Platform.h"
#include "engine/app/Version.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/ContentRoots.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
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
    table.Text(G::Engine, "--input", "FILE", "scripted touches (JSON lines, see README \"Command line\")", o.inputFile);
    table.Text(G::Engine, "--screenshot", "FILE", "write a PNG of the last frame at exit", o.screenshot);
    table.Text(G::Engine, "--device-model", "NAME",
               "the device model name the game reads (default: this machine's; \"iPad\" in it makes a tablet)",
               o.deviceModel);
    table.Text(G::Engine, "--dump", "FILE|-", "write the live object tree as JSON at exit", o.dump);
    table.Text(G::Engine, "--events", "FILE|-", "one JSON line per event", o.events);
    table.Value(G::Engine, "--content", "DIR", "an extra content folder (repeatable; searched first)",
                [&o](const std::string& v) {
                    std::error_code ec;
                    if (!std::filesystem::is_directory(v, ec)) return "--content " + v + ": no such folder";
                    o.contentRoots.push_back(v);
                    return std::string();
                });
}

int App::ParseCommandLine(const OptionTable& table, int argc, char** argv) {
    std::string error;
    switch (table.Parse(argc, argv, error)) {
    case OptionTable::Result::Run: return -1;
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
    EngineServices(Runtime& runtime, const AppOptions& options) {
        // Headless runs play into SDL's dummy driver: the same mixer path, no sound, and channel
        // states that follow the game clock exactly as with a real device.
        if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioDevice::Open();  // without a device the game runs silent
        Prefs::SetFolder(options.prefsDir);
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
    // A scene that cannot load (a stage, say) would leave an endless run behind.
    if (!runtime.FailedSceneLoads().empty()) return true;
    if (options.frames >= 0 && Time::FrameCount() >= options.frames) return true;
    return options.seconds >= 0 && Time::UnscaledTimeSinceStart() >= options.seconds - 1e-9;
}

// Headless frames are a fixed 1/60 s, as fast as possible; a window's frames take real time
// and are paced to the target frame rate.
void RunFrames(Runtime& runtime, const AppOptions& options) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!Finished(runtime, options)) {
        if (options.headless) {
            runtime.Step(1.0f / 60.0f);
            continue;
        }
        const auto now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
        runtime.Step(elapsed);
        std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / fps));
    }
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
int FinishRun(Runtime& runtime, EngineServices& services, const AppOptions& options) {
    int status = 0;
    std::string error;
    if (!options.screenshot.empty() && !ScreenCapture::CaptureNow(options.screenshot, &error)) {
        Log::Error("--screenshot " + options.screenshot + ": " + error);
        status = 1;
    }
    for (auto& hook : StopHooks()) hook(runtime, options);
    services.Close();
    if (!options.dump.empty() && !WriteDump(runtime, options.dump)) status = 1;
    if (g_signal != 0) std::fprintf(stderr, "wigdrop: %s: ended the run\n", g_signal == SIGINT ? "SIGINT" : "SIGTERM");
    if (!runtime.FailedSceneLoads().empty()) {
        std::fprintf(stderr, "wigdrop: scene '%s' could not be loaded; the run ended\n", runtime.FailedSceneLoads().front().c_str());
        status = 1;
    }
    return status;
}

// A window without its icon still plays: a missing or broken icon is only reported.
void SetWindowIcon(Platform& platform, Runtime& runtime, const AppOptions& options) {
    if (options.windowIcon.empty() || platform.GetWindow().Headless()) return;
    // The baked picture where the build made one (art/NAME@1x.png beside art/NAME.svg), else the file.
    const std::string& icon = options.windowIcon;
    std::string path;
    if (icon.size() > 4 && icon.compare(icon.size() - 4, 4, ".svg") == 0)
        path = runtime.Content().Find(icon.substr(0, icon.size() - 4) + "@1x.png");
    if (path.empty()) path = runtime.Content().Find(icon);
    std::string error = "no " + options.windowIcon + " in the content folders";
    if (path.empty() || !platform.GetWindow().SetIcon(path, error)) Log::Warning("window icon: " + error);
}

int RunWithRuntime(const AppOptions& options) {
    std::vector<std::string> roots = options.contentRoots;
    for (auto& r : App::DefaultContentRoots()) roots.push_back(r);
    Random::Seed(RunSeed(options));
    Runtime runtime(roots);
    std::string error;
    if (!options.deviceModel.empty()) Screen::OverrideDevice(options.deviceModel, "");
    std::unique_ptr<Platform> platform = Platform::Open(options, error);
    if (!platform) {
        std::fprintf(stderr, "wigdrop: %s\n", error.c_str());
        return 1;
    }
    platform->Attach(runtime);
    SetWindowIcon(*platform, runtime, options);
    EngineServices services(runtime, options);
    const SignalScope signals;
    if (!StartRun(runtime, options)) {
        // The start hooks that did run set things up (the desktop host, the haptics) that must be
        // taken down while the runtime still exists, as after a normal run; the engine's own
        // services close with `services`.
        for (auto& hook : StopHooks()) hook(runtime, options);
        return 1;
    }
    RunFrames(runtime, options);
    return FinishRun(runtime, services, options);
}
} // namespace

int App::Run(const AppOptions& options) {
    g_quit = false;
    if (!options.events.empty() && !EventLog::Open(options.events)) return 1;
    const int status = RunWithRuntime(options);
    // The run's state goes with the run: a second run in this process starts afresh.
    Services::Reset();
    EventLog::Close();
    return status;
}

} // namespace engine
