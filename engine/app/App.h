#pragma once
// The `wigdrop` main loop and the engine's part of its command line. The game adds its own
// options to the same table and registers its start-up work through the hooks; the loop itself
// knows nothing about the game.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class OptionTable;
class Runtime;

struct AppOptions {
    bool headless = false;
    int screenWidth = 540;
    int screenHeight = 960;
    bool screenGiven = false;  // --screen: the game sees exactly that size, also in a window
    std::string scene;  // the game names its first scene; --scene overrides it
    bool sceneGiven = false;
    int64_t frames = -1;
    double seconds = -1.0;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string prefsDir;
    std::string configDir;  // --config: the folder of settings.json (else $WIGDROP_CONFIG, else XDG)
    std::string inputFile;
    std::string virtualPad;  // --virtual-pad FILE: a scripted SDL virtual game controller
    std::string screenshot;
    std::string deviceModel;  // empty: the machine's own
    std::string dump;
    std::string events;
    std::string frameStats;
    std::string logFile;  // --log FILE; empty: the state folder's log in a window, none headless
    std::vector<std::string> contentRoots;
    bool watch = false;      // --watch: reload the running scenes when their files change
    bool debugDraw = false;  // the physics view from the first frame (F3 toggles it)
    std::string record;      // --record FILE: the run's header, then every frame as it runs
    std::string replay;      // --replay FILE: plays a recording back and checks every frame
    /// The options that shape the run, as given (ParseCommandLine fills it): what --record
    /// writes down for a replay to start the same way.
    std::vector<std::string> runArgs;
    std::string windowIcon;  // an SVG below the content roots; the game names it
    bool pauseOnFocusLoss = true;  // see Platform::SetPauseOnFocusLoss
    bool vsync = true;   // --vsync: a window's frames wait for the display's refresh where it offers one
    int fpsCap = -1;     // --fps-cap: frames a second at most in a window; 0 uncapped, -1 the game's target rate
};

class App {
public:
    /// Adds the engine's options to `table`, writing into `options` (which must outlive parsing).
    static void AddOptions(OptionTable& table, AppOptions& options);
    /// Parses the command line with `table` as `main` does: returns -1 to go on and run, else the
    /// exit status (0 after printing the usage for --help; 2 after printing the error and the
    /// usage to stderr).
    /// With --replay FILE the recording's options are read first and the command line's after
    /// them, so that a replay may add options that observe the run (--events, --dump ...).
    static int ParseCommandLine(const OptionTable& table, int argc, char** argv, AppOptions& options);
    /// The content folders: --content (repeatable), then ContentRoots::Defaults().
    static std::vector<std::string> DefaultContentRoots();

    /// Runs after the runtime exists and before the first scene loads; returning false ends
    /// the run with status 1 (the hook prints why).
    using StartHook = std::function<bool(Runtime&, const AppOptions&)>;
    static void AddStartHook(StartHook hook);
    /// Runs after the last frame, before the dump (screenshots, flushing stores).
    using StopHook = std::function<void(Runtime&, const AppOptions&)>;
    static void AddStopHook(StopHook hook);

    /// The whole run; returns the process exit status.
    static int Run(const AppOptions& options);
    /// Asks the loop to end after this frame (window closed, quit key).
    static void RequestQuit();
    static bool QuitRequested();
};

} // namespace engine
