#pragma once
// Every sound the game plays, by clip name, with the folder it belongs in.
#include <string>
#include <vector>

#include "Song.h"

namespace sfxgen {

struct Sound {
    Stereo audio;        // mono sounds leave `right` empty
    bool loop = false;   // made to repeat without a seam
};

struct Recipe {
    std::string folder;  // "BGM" or "SE"
    std::string name;
    Sound (*make)();
};

std::vector<Recipe> Tunes();
std::vector<Recipe> Effects();

} // namespace sfxgen
