#pragma once
// Music and sound-effect clip names (files of content/audio/BGM and content/audio/SE).
class AudioName {
public:
    static constexpr const char* BGM_TITLE = "BGM_Title";
    static constexpr const char* BGM_IN_GAME = "BGM_InGame";
    static constexpr const char* BGM_RESULT = "BGM_Result";
    static constexpr const char* JINGLE_CLEAR = "Jingle_Clear";
    static constexpr const char* SE_BUTTON = "SE_Button";
    static constexpr const char* SE_GAME_OVER = "SE_GameOver";
    static constexpr const char* SE_FALL_WIG = "SE_FallWig";
    static constexpr const char* SE_FALL = "SE_Fall";
    static constexpr const char* SE_BROKEN_MIRROR = "SE_BrokenMirror";
    static constexpr const char* SE_CUT = "SE_Cut";
    static constexpr const char* SE_CUT2 = "SE_Cut2";
    static constexpr const char* SE_ATTACK = "SE_Attack";
    static constexpr const char* SE_AURA_LOOP = "SE_Aura_Loop";
    static constexpr const char* SE_CRACKER = "SE_Cracker";
    static constexpr const char* SE_FLAP_WING = "SE_FlapWing";
    static constexpr const char* SE_LAUNCH = "SE_Launch";
    static constexpr const char* SE_QUAKE = "SE_Quake";
    static constexpr const char* SE_BALLOON = "SE_Balloon";
    static constexpr const char* SE_CAP = "SE_Cap";
    static constexpr const char* SE_OIL = "SE_Oil";
    static constexpr const char* SE_DRYER_LOOP = "SE_Dryer_Loop";
    static constexpr const char* SE_FIRE = "SE_Fire";
    static constexpr const char* SE_FIRE_LOOP = "SE_Fire_Loop";
    static constexpr const char* SE_WATER_LOOP = "SE_WaterLoop";
    static constexpr const char* SE_EXPLO_M = "SE_ExploM";
    static constexpr const char* SE_FLASH = "SE_Flash";
};
