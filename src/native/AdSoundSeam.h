#pragma once
// Temporary joint to the music manager until it lands on this branch; replaced by direct calls
// then.
#include <functional>

struct AdSoundSeam {
    static inline std::function<void()> stopMusic;
    static inline std::function<void()> resumeMusic;
    static void StopMusic() {
        if (stopMusic) stopMusic();
    }
    static void ResumeMusic() {
        if (resumeMusic) resumeMusic();
    }
};
