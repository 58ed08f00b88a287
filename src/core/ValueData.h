#pragma once
// Stage and screen values: the stage table, per-stage friction, hair skin per head skin, the
// head's place on the clear screen and the reference screen sizes.
#include <array>
#include <string>

#include "engine/core/Math.h"

class ValueData {
public:
    static constexpr int STAGE_NUM = 36;
    static constexpr int SKIN_NUM = 4;
    static constexpr float SCENE_FADE_TIME = 0.2f;
    static constexpr float WINDOW_ANIMATION_TIME = 0.15f;
    static constexpr float SCREEN_SIZE_DEFULT_WIDTH = 640.0f;
    static constexpr float SCREEN_SIZE_DEFULT_HEIGHT = 960.0f;
    static constexpr engine::Vector2 SCREEN_SIZE_DEFULT{SCREEN_SIZE_DEFULT_WIDTH, SCREEN_SIZE_DEFULT_HEIGHT};
    static constexpr engine::Vector2 SCREEN_SIZE_640_960{640.0f, 960.0f};
    static constexpr engine::Vector2 SCREEN_SIZE_640_1136{640.0f, 1136.0f};

    /// Stage number − 1 to stage scene number. Scenes 5, 8, 29 and 39 are never played, and scene
    /// 12 comes late, as stage 35.
    static constexpr std::array<int, STAGE_NUM> StageOrder{1,  2,  3,  4,  6,  7,  9,  10, 11, 13, 14, 15,
                                                          16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                                          28, 30, 31, 32, 33, 34, 35, 36, 37, 38, 12, 40};
    /// Head skin id to hair skin index (an index into GameManager::HairSkins).
    static constexpr std::array<int, SKIN_NUM> HairSkinsBySkinId{1, 0, 1, 0};
    static constexpr engine::Vector3 GameClearHeadPos{0.09f, 0.47f, -2.0f};

    /// "Stage" + the scene number of the stage, the stage number clamped to 1…STAGE_NUM.
    static std::string GetStageName(int stgNo);
    static float GetFrictionForStage(int stgNo);
    /// Aspect of the reference size over the screen's (engine::Screen): height-based
    /// (h0/w0)/(H/W) or width-based (w0/h0)/(W/H).
    static float GetScreenSizeRate(engine::Vector2 defultScreenSize, bool isStandardHeight);
    static float GetScreenSizeRate();
    /// How far the screen's aspect departs from the reference either way (0 when equal).
    static float GetScreenSizeRateDistance(engine::Vector2 defultScreenSize);
};
