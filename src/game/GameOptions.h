#pragma once
// The game's own command-line options, beside the engine's AppOptions.
#include <string>

struct GameOptions {
    int stage = 0;  // --stage N; 0: not given
    bool autoplay = false;
    std::string autoplaySkill = "expert";  // --autoplay-skill NAME (implies --autoplay)
    std::string autoplayInput = "touch";   // --autoplay-input touch|keys|pad (implies --autoplay)
    std::string adOutcome = "success";
    bool debugLog = false;
    bool cheats = false;  // --cheats: the in-game cheat panel is allowed
    bool fps = false;     // --fps: the frame-rate overlay
};
