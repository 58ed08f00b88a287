#include "engine/app/App.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/app/Platform.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenCapture.h"

#ifndef WIGDROP_GENERATED_CONTENT_DIR
#define WIGDROP_GENERATED_CONTENT_DIR ""
#endif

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

bool ParseInt64(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}
} // namespace

std::string App::Usage() {
    return "usage: wigdrop [options]\n"
           "  --headless            no window and no audio device; fixed 1/60 s frames, as fast as possible\n"
           "  --screen WxH          screen size in pixels that the game sees (default: the window, 540x960)\n"
           "  --scene NAME          first scene (default Title)\n"
           "  --stage N             start stage N (1-36) in the scene Game\n"
           "  --frames N            stop after N frames\n"
           "  --seconds T           stop after T seconds of unscaled time\n"
           "  --seed S              seed of every random draw\n"
           "  --prefs DIR           folder of the preference store\n"
           "  --input FILE          scripted touches (JSON lines, see README \"Command line\")\n"
           "  --autoplay[=SKILL]    the built-in player plays: expert (default), good, casual or beginner\n"
           "  --ad-outcome success|fail|never   what a rewarded video does (headless)\n"
           "  --screenshot FILE     write a PNG of the last frame at exit\n"
           "  --dump FILE|-         write the live object tree as JSON at exit\n"
           "  --events FILE|-       one JSON line per event\n"
           "  --content DIR         an extra content folder (repeatable; searched first)\n"
           "  --help                this text\n";
}

int App::ParseOptions(int argc, char** argv, AppOptions& o, std::string& error) {
    auto need = [&](int& i, const std::string& flag, std::string& value) {
        if (i + 1 >= argc) {
            error = flag + " needs a value";
            return false;
        }
        value = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string v;
        if (a == "--help" || a == "-h") return 1;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a.rfind("--autoplay=", 0) == 0) {
            o.autoplay = true;
            o.autoplaySkill = a.substr(std::string("--autoplay=").size());
        } else if (a == "--screen") {
            if (!need(i, a, v)) return 2;
            const auto x = v.find('x');
            int64_t w = 0, h = 0;
            if (x == std::string::npos || !ParseInt64(v.substr(0, x), w) || !ParseInt64(v.substr(x + 1), h) || w < 16 ||
                h < 16 || w > 16384 || h > 16384) {
                error = "--screen takes WxH, for example 1080x2340";
                return 2;
            }
            o.screenWidth = static_cast<int>(w);
            o.screenHeight = static_cast<int>(h);
            o.screenGiven = true;
        } else if (a == "--scene") {
            if (!need(i, a, v)) return 2;
            if (v.empty() || v.find('/') != std::string::npos || v.find("..") != std::string::npos) {
                error = "--scene takes a scene name";
                return 2;
            }
            o.scene = v;
            o.sceneGiven = true;
        } else if (a == "--stage") {
            if (!need(i, a, v)) return 2;
            int64_t n = 0;
            if (!ParseInt64(v, n) || n < 1 || n > 36) {
                error = "--stage takes a stage number from 1 to 36";
                return 2;
            }
            o.stage = static_cast<int>(n);
        } else if (a == "--frames") {
            if (!need(i, a, v)) return 2;
            if (!ParseInt64(v, o.frames) || o.frames < 0) {
                error = "--frames takes a whole number of frames";
                return 2;
            }
        } else if (a == "--seconds") {
            if (!need(i, a, v)) return 2;
            if (!ParseDouble(v, o.seconds) || o.seconds < 0) {
                error = "--seconds takes a number of seconds";
                return 2;
            }
        } else if (a == "--seed") {
            if (!need(i, a, v)) return 2;
            int64_t s = 0;
            if (!ParseInt64(v, s)) {
                error = "--seed takes a whole number";
                return 2;
            }
            o.seed = static_cast<uint64_t>(s);
            o.seedGiven = true;
        } else if (a == "--prefs") {
            if (!need(i, a, v)) return 2;
            o.prefsDir = v;
        } else if (a == "--input") {
            if (!need(i, a, v)) return 2;
            o.inputFile = v;
        } else if (a == "--screenshot") {
            if (!need(i, a, v)) return 2;
            o.screenshot = v;
        } else if (a == "--dump") {
            if (!need(i, a, v)) return 2;
            o.dump = v;
        } else if (a == "--events") {
            if (!need(i, a, v)) return 2;
            o.events = v;
        } else if (a == "--ad-outcome") {
            if (!need(i, a, v)) return 2;
            if (v != "success" && v != "fail" && v != "never") {
                error = "--ad-outcome takes success, fail or never";
                return 2;
            }
            o.adOutcome = v;
        } else if (a == "--content") {
            if (!need(i, a, v)) return 2;
            o.contentRoots.push_back(v);
        } else {
            error = "unknown option " + a;
            return 2;
        }
    }
    if (o.stage > 0 && o.sceneGiven && o.scene != "Game") {
        error = "--stage starts the scene Game; it cannot go with --scene " + o.scene;
        return 2;
    }
    return 0;
}

std::vector<std::string> App::DefaultContentRoots() {
    std::vector<std::string> roots;
    if (const char* env = std::getenv("WIGDROP_CONTENT"); env && *env) roots.emplace_back(env);
    roots.emplace_back(WIGDROP_CONTENT_DIR);
    if (std::string(WIGDROP_GENERATED_CONTENT_DIR).size()) roots.emplace_back(WIGDROP_GENERATED_CONTENT_DIR);
    return roots;
}

void App::AddStartHook(StartHook hook) { StartHooks().push_back(std::move(hook)); }
void App::AddStopHook(StopHook hook) { StopHooks().push_back(std::move(hook)); }
void App::RequestQuit() { g_quit = true; }
bool App::QuitRequested() { return g_quit; }

int App::Run(const AppOptions& options) {
    g_quit = false;
    if (!options.events.empty() && !EventLog::Open(options.events)) return 1;
    std::vector<std::string> roots = options.contentRoots;
    for (auto& r : DefaultContentRoots()) roots.push_back(r);
    int status = 0;
    {
        // Every draw of the run comes from this one seeded source; a run without --seed still
        // gets a fresh game each time.
        Random::Seed(options.seedGiven ? options.seed
                                       : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        Runtime runtime(roots);
        std::string error;
        std::unique_ptr<Platform> platform = Platform::Open(options, error);
        if (!platform) {
            std::fprintf(stderr, "wigdrop: %s\n", error.c_str());
            EventLog::Close();
            return 1;
        }
        platform->Attach(runtime);
        for (auto& hook : StartHooks()) {
            if (!hook(runtime, options)) {
                EventLog::Close();
                return 1;
            }
        }
        const std::string first = options.stage > 0 ? "Game" : options.scene;
        if (!runtime.LoadSceneNow(first)) {
            EventLog::Close();
            return 1;
        }
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        const float fixedFrame = 1.0f / 60.0f;
        while (!g_quit) {
            if (options.frames >= 0 && Time::FrameCount() >= options.frames) break;
            if (options.seconds >= 0 && Time::UnscaledTimeSinceStart() >= options.seconds - 1e-9) break;
            float elapsed = fixedFrame;
            if (!options.headless) {
                const auto now = Clock::now();
                elapsed = std::chrono::duration<float>(now - last).count();
                last = now;
                const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
                const auto frameEnd = now + std::chrono::duration<double>(1.0 / fps);
                runtime.Step(elapsed);
                std::this_thread::sleep_until(frameEnd);
                continue;
            }
            runtime.Step(elapsed);
        }
        if (!options.screenshot.empty() && !ScreenCapture::CaptureNow(options.screenshot, &error)) {
            Log::Error("--screenshot " + options.screenshot + ": " + error);
            status = 1;
        }
        for (auto& hook : StopHooks()) hook(runtime, options);
        if (!options.dump.empty()) {
            const std::string text = runtime.Dump().dump(2);
            if (options.dump == "-") {
                std::fputs(text.c_str(), stdout);
                std::fputc('\n', stdout);
            } else {
                std::ofstream out(options.dump);
                out << text << '\n';
                if (!out) {
                    Log::Error("cannot write the dump to '" + options.dump + "'");
                    status = 1;
                }
            }
        }
    }
    EventLog::Close();
    return status;
}

} // namespace engine
