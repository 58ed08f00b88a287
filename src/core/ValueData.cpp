/*
 * Maps stage numbers to scene names and friction, and compares the current screen's aspect with a
 * reference size.
 */
#include "src/core/ValueData.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace {
float ScreenWidth() { return static_cast<float>(engine::Screen::Width()); }
float ScreenHeight() { return static_cast<float>(engine::Screen::Height()); }
} // namespace

std::string ValueData::GetStageName(int stgNo) {
    const int n = std::clamp(stgNo, 1, STAGE_NUM);
    // Stage 5 reads index 4 and gives "Stage6"; stage 35 gives "Stage12"; stage 0 is clamped to 1
    // and gives "Stage1".
    return "Stage" + std::to_string(StageOrder[static_cast<size_t>(n - 1)]);
}

float ValueData::GetFrictionForStage(int stgNo) {
    if (stgNo >= 1 && stgNo <= 4) return 0.2f;
    if (stgNo >= 5 && stgNo <= 20) return 0.1f;
    // Reached by stages from 21 up, and also by numbers below 1.
    return 0.05f;
}

float ValueData::GetScreenSizeRate(engine::Vector2 defultScreenSize, bool isStandardHeight) {
    const float w = ScreenWidth();
    const float h = ScreenHeight();
    // The two forms are reciprocals: for a 640x960 reference on a 640x1136 screen this one gives
    // 1.5 / 1.775, about 0.845, and the other about 1.183.
    if (isStandardHeight) return (defultScreenSize.y / defultScreenSize.x) / (h / w);
    return (defultScreenSize.x / defultScreenSize.y) / (w / h);
}

float ValueData::GetScreenSizeRate() { return GetScreenSizeRate(SCREEN_SIZE_DEFULT, false); }

float ValueData::GetScreenSizeRateDistance(engine::Vector2 defultScreenSize) {
    const float w = ScreenWidth();
    const float h = ScreenHeight();
    // When the aspects differ, one difference is positive and the other negative, so the larger is
    // the positive one: 640x960 against 640x1136 gives about 0.103.
    return std::max(defultScreenSize.y / defultScreenSize.x - h / w, defultScreenSize.x / defultScreenSize.y - w / h);
}

