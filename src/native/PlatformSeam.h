#pragma once
// Temporary joint to the screen capture until the renderer lands on this branch; replaced by a
// direct call then.
#include <functional>
#include <string>

struct PlatformSeam {
    static inline std::function<void(const std::string& fileName)> captureScreen;
    static void CaptureScreen(const std::string& fileName) {
        if (captureScreen) captureScreen(fileName);
    }
};
