#include <cstdio>
#include <string>

#include "engine/app/App.h"
#include "engine/prefs/Prefs.h"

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
    // The preference store lives in --prefs DIR or the per-user folder; writes still pending at a
    // normal quit are flushed.
    engine::App::AddStartHook([](engine::Runtime&, const engine::AppOptions& o) {
        engine::Prefs::SetFolder(o.prefsDir);
        return true;
    });
    engine::App::AddStopHook([](engine::Runtime&, const engine::AppOptions&) { engine::Prefs::Close(); });
    return engine::App::Run(options);
}
