#pragma once
// The difficulty curve as a picture: the clear rate of each player over the stages, one line
// per player, stages without a scene shaded. Drawn with SDL's software renderer, saved as PNG.
#include <string>

class StageReport;

class DifficultyChart {
public:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 640;

    /// False, with `error` set, when the picture cannot be drawn or written.
    static bool Write(const StageReport& report, const std::string& path, std::string& error);
};
