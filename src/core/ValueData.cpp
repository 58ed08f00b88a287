#include "src/core/ValueData.h"

#include <algorithm>

namespace {
int g_screenWidth = 640;
int g_screenHeight = 960;
}

std::string ValueData::GetStageName(int stgNo) {
    const int n = std::clamp(stgNo, 1, STAGE_NUM);
    return "Stage" + std::to_string(StageOrder[static_cast<size_t>(n - 1)]);
}

float ValueData::GetFrictionForStage(int stgNo) {
    if (stgNo >= 1 && stgNo <= 4) return 0.2f;
    if (stgNo >= 5 && stgNo <= 20) return 0.1f;
    return 0.05f;
}

float ValueData::GetScreenSizeRate(engine::Vector2 defultScreenSize, bool isStandardHeight) {
    const float w = static_cast<float>(ScreenWidth());
    const float h = static_cast<float>(ScreenHeight());
    if (isStandardHeight) return (defultScreenSize.y / defultScreenSize.x) / (h / w);
    return (defultScreenSize.x / defultScreenSize.y) / (w / h);
}

float ValueData::GetScreenSizeRate() { return GetScreenSizeRate(SCREEN_SIZE_DEFULT, false); }

float ValueData::GetScreenSizeRateDistance(engine::Vector2 defultScreenSize) {
    const float w = static_cast<float>(ScreenWidth());
    const float h = static_cast<float>(ScreenHeight());
    return std::max(defultScreenSize.y / defultScreenSize.x - h / w, defultScreenSize.x / defultScreenSize.y - w / h);
}

void ValueData::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    g_screenWidth = width;
    g_screenHeight = height;
}
int ValueData::ScreenWidth() { return g_screenWidth; }
int ValueData::ScreenHeight() { return g_screenHeight; }
