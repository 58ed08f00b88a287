#pragma once
// Every sound the game plays, by clip name, with the folder it belongs in.
#include <string>
#include <vector>

#include "Loudness.h"
#include "Song.h"

namespace sfxgen {

// Levels as the player hears them (integrated LUFS; see Mastering.h). Effects are set against
// the music: feedback stands out over it, loops sit just under it, as they run for a long time.
constexpr double MUSIC_LUFS = -16.0;
constexpr double FEEDBACK_LUFS = MUSIC_LUFS + 6.0;
constexpr double LOOP_LUFS = MUSIC_LUFS - 1.5;

struct Sound {
    Stereo audio;        // mono sounds leave `right` empty
    bool loop = false;   // made to repeat without a seam
    double heard = FEEDBACK_LUFS;  // the loudness the mastering sets
};

struct Recipe {
    std::string folder;  // "BGM" or "SE"
    std::string name;
    Sound (*make)();
};

std::vector<Recipe> Tunes();
std::vector<Recipe> Effects();

} // namespace sfxgen
