#pragma once
// The `wigdrop` command line and main loop. The game registers its start-up work through
// the hooks; the loop itself knows nothing about the game.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Runtime;

struct AppOptions {
    bool headless = false;
    int screenWidth = 540;
    int screenHeight = 960;
    bool screenGiven = false;  // --screen: the game sees exactly that size, also in a window
    std::string scene = "Title";
    bool sceneGiven = false;
    int stage = 0;  // 0: not given
    int64_t frames = -1;
    double seconds = -1.0;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string prefsDir;
    std::string inputFile;
    bool autoplay = false;
    std::string autoplaySkill;  // --autoplay=NAME; the game checks the name
    std::string screenshot;
    std::string dump;
    std::string events;
    std::string adOutcome = "success";
    std::vector<std::string> contentRoots;
};

class App {
public:
    /// 0: run; 1: help was asked (usage printed to `out`); 2: bad arguments (`error` set).
    static int ParseOptions(int argc, char** argv, AppOptions& options, std::string& error);
    static std::string Usage();
    /// The content folders: --content (repeatable), else $WIGDROP_CONTENT, else the built-in ones.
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
