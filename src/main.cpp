#include <cstdio>
#include <string>

#include "engine/app/App.h"
#include "src/game/GameStartup.h"

int main(int argc, char** argv) {
    engine::AppOptions options;
    std::string error;
    const int parsed = engine::App::ParseOptions(argc, argv, options, error);
    if (parsed == 1) {
        std::fputs(engine::App::Usage().c_str(), stdout);
        return 0;
    }
    if (parsed == 2) {
        std::fprintf(stderr, "wigdrop: %s\n\n%s", error.c_str(), engine::App::Usage().c_str());
        return 2;
    }
    GameStartup::Install();
    return engine::App::Run(options);
}
