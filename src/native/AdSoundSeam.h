#pragma once
// Temporary joint to the music manager and the play count until those land on this branch;
// replaced by direct calls then.
#include <functional>

struct AdSoundSeam {
    static inline std::function<void()> stopMusic;
    static inline std::function<void()> resumeMusic;
    static inline std::function<int()> playCount;
    static void StopMusic() {
        if (stopMusic) stopMusic();
    }
    static void ResumeMusic() {
        if (resumeMusic) resumeMusic();
    }
    static int PlayCount() { return playCount ? playCount() : 0; }
};
