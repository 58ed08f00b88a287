/*
 * Collects engine and game options, parses the command line, installs the game and runs it.
 */
#include "engine/app/App.h"
#include "engine/app/OptionTable.h"
#include "src/game/GameStartup.h"

int main(int argc, char** argv) {
    engine::AppOptions options;
    GameOptions game;
    engine::OptionTable table;
    engine::App::AddOptions(table, options);
    GameStartup::AddOptions(table, options, game);
    // A status of zero or more ends the program as its exit code.
    if (const int status = engine::App::ParseCommandLine(table, argc, argv, options); status >= 0) return status;
    GameStartup::Install(game);
    return engine::App::Run(options);
}
