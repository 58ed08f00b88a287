#pragma once
// Start-up of the game on the command line: the game's options, its first scene, and the work
// done before that scene loads. `--stage N` carries the stage number into "Game" through a
// persistent cache manager, `--autoplay` adds the built-in player, `--ad-outcome` tells the
// desktop native host how a headless reward video ends, `--debug-log` makes DebugLog speak,
// `--cheats` allows the cheat panel and `--fps` adds the frame-rate overlay.
#include "src/game/GameOptions.h"

namespace engine {
class OptionTable;
class Runtime;
struct AppOptions;
} // namespace engine

class GameStartup {
public:
    /// Adds the game's options to `table` and names the first scene in `app`; both structs
    /// must outlive parsing.
    static void AddOptions(engine::OptionTable& table, engine::AppOptions& app, GameOptions& game);
    /// Registers the start and stop hooks with the app; `game` must outlive the run.
    static void Install(const GameOptions& game);
    /// The start hook: false, with a message on stderr, when the stage's scene does not exist.
    static bool Prepare(engine::Runtime& runtime, const GameOptions& game);
    /// What --debug-log does: each DebugLog message goes to the log and to the event stream as
    /// a `debug` line. `on` false makes DebugLog silent again.
    static void RouteDebugLog(bool on);
};
