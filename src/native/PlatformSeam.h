#pragma once
// Temporary joint to the persistent data folder and the screen capture until the preference
// store and the renderer land on this branch; replaced by direct calls then.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

struct PlatformSeam {
    static inline std::function<std::filesystem::path()> dataFolder;
    static inline std::function<void(const std::string& fileName)> captureScreen;
    static std::filesystem::path DataFolder() {
        if (dataFolder) return dataFolder();
        return std::filesystem::path(".wigdrop-data");
    }
    static void CaptureScreen(const std::string& fileName) {
        if (captureScreen) captureScreen(fileName);
    }
};
