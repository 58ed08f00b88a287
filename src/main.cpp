#include "engine/app/App.h"
#include "engine/app/OptionTable.h"
#include "engine/prefs/Prefs.h"
#include "src/game/GameStartup.h"

int main(int argc, char** argv) {
    engine::AppOptions options;
    GameOptions game;
    engine::OptionTable table;
    engine::App::AddOptions(table, options);
    GameStartup::AddOptions(table, options, game);
    if (const int status = engine::App::ParseCommandLine(table, argc, argv); status >= 0) return status;
    // The preference store lives in --prefs DIR or the per-user folder; writes still pending at a
    // normal quit are flushed.
    engine::App::AddStartHook([](engine::Runtime&, const engine::AppOptions& o) {
        engine::Prefs::SetFolder(o.prefsDir);
        return true;
    });
    engine::App::AddStopHook([](engine::Runtime&, const engine::AppOptions&) { engine::Prefs::Close(); });
    GameStartup::Install(game);
    return engine::App::Run(options);
}
