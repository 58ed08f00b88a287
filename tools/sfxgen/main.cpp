// sfxgen: writes the game's music and sound effects as WAV files.
//   sfxgen OUT_DIR [--stamp FILE] [--only NAME]
// Files go to OUT_DIR/Audio/BGM and OUT_DIR/Audio/SE. The same build always writes the same bytes.
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Mastering.h"
#include "Sounds.h"
#include "Wav.h"

int main(int argc, char** argv) {
    std::string outDir;
    std::string stamp;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stamp" && i + 1 < argc) stamp = argv[++i];
        else if (arg == "--only" && i + 1 < argc) only = argv[++i];
        else if (!arg.empty() && arg[0] != '-' && outDir.empty()) outDir = arg;
        else {
            std::fprintf(stderr, "usage: sfxgen OUT_DIR [--stamp FILE] [--only NAME]\n");
            return 2;
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: sfxgen OUT_DIR [--stamp FILE] [--only NAME]\n");
        return 2;
    }
    std::vector<sfxgen::Recipe> recipes = sfxgen::Tunes();
    for (auto& r : sfxgen::Effects()) recipes.push_back(r);
    if (!only.empty()) {
        std::erase_if(recipes, [&](const sfxgen::Recipe& r) { return r.name != only; });
        if (recipes.empty()) {
            std::fprintf(stderr, "sfxgen: no sound named '%s'\n", only.c_str());
            return 2;
        }
    }

    // Each sound is independent; render them side by side.
    std::vector<std::string> errors(recipes.size());
    std::vector<std::thread> workers;
    const size_t threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (size_t w = 0; w < threads; ++w) {
        workers.emplace_back([&, w] {
            for (size_t i = w; i < recipes.size(); i += threads) {
                const auto& r = recipes[i];
                sfxgen::Sound sound = r.make();
                sfxgen::Master(sound, r.folder == "BGM");
                const auto path = std::filesystem::path(outDir) / "Audio" / r.folder / (r.name + ".wav");
                std::string error;
                if (!sfxgen::WriteWav(path, sound.audio, sound.loop, error)) errors[i] = error;
            }
        });
    }
    for (auto& t : workers) t.join();
    int failed = 0;
    for (const auto& e : errors) {
        if (e.empty()) continue;
        std::fprintf(stderr, "sfxgen: %s\n", e.c_str());
        ++failed;
    }
    if (failed) return 1;
    if (!stamp.empty()) std::ofstream(stamp) << recipes.size() << " sounds\n";
    return 0;
}
