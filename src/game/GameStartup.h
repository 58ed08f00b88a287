#pragma once
// Start-up of the game on the command line: `--stage N` carries the stage number into "Game"
// through a persistent cache manager, `--autoplay` adds the built-in player, `--cheats` allows the
// cheat panel and `--fps` adds the frame-rate overlay.
namespace engine {
class Runtime;
struct AppOptions;
} // namespace engine

class GameStartup {
public:
    /// Registers the start hook with the app (once).
    static void Install();
    /// The hook itself: false, with a message on stderr, when the stage's scene does not exist.
    static bool Prepare(engine::Runtime& runtime, const engine::AppOptions& options);
};
