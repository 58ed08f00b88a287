// sfxgen: writes the game's music and sound effects as WAV files.
//   sfxgen OUT_DIR [--stamp FILE] [--only NAME]
// Files go to OUT_DIR/Audio/BGM and OUT_DIR/Audio/SE. The same build always writes the same bytes.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Sounds.h"
#include "Wav.h"
#include "src/core/AudioName.h"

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
    // The game's sound list decides what is made: a sound missing, misfiled or extra stops the build.
    for (const auto& s : AudioName::ALL) {
        if (std::none_of(recipes.begin(), recipes.end(),
                         [&](const auto& r) { return r.name == s.name && r.folder == s.folder; })) {
            std::fprintf(stderr, "sfxgen: the sound list names %s/%s, which has no recipe\n", s.folder, s.name);
            return 1;
        }
    }
    if (recipes.size() != std::size(AudioName::ALL)) {
        std::fprintf(stderr, "sfxgen: a recipe makes a sound that src/core/AudioName.h does not list\n");
        return 1;
    }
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
                const sfxgen::Sound sound = r.make();
                const auto path = std::filesystem::path(outDir) / "Audio" / r.folder / (r.name + ".wav");
                std::string error;
                if (!sfxgen::WriteWav(path, sound.audio, error)) errors[i] = error;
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
