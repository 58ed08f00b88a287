#pragma once
// Music and sound-effect clip names (files of Audio/BGM and Audio/SE). This list is the one place
// a sound is named: the game plays these, tools/sfxgen must make exactly these (it stops the
// build otherwise), and the tests check each generated clip against its entry. `loop` marks the
// clips played as music or through PlayLoop, which must repeat without a seam.
//   X(CONSTANT, "ClipName", "Folder", loop)
#define WIGDROP_SOUNDS(X)                               \
    X(BGM_TITLE, "BGM_Title", "BGM", true)              \
    X(BGM_IN_GAME, "BGM_InGame", "BGM", true)           \
    X(BGM_RESULT, "BGM_Result", "BGM", true)            \
    X(JINGLE_CLEAR, "Jingle_Clear", "SE", false)        \
    X(SE_BUTTON, "SE_Button", "SE", false)              \
    X(SE_GAME_OVER, "SE_GameOver", "SE", false)         \
    X(SE_FALL_WIG, "SE_FallWig", "SE", false)           \
    X(SE_FALL, "SE_Fall", "SE", false)                  \
    X(SE_BROKEN_MIRROR, "SE_BrokenMirror", "SE", false) \
    X(SE_CUT, "SE_Cut", "SE", false)                    \
    X(SE_CUT2, "SE_Cut2", "SE", false)                  \
    X(SE_ATTACK, "SE_Attack", "SE", false)              \
    X(SE_AURA_LOOP, "SE_Aura_Loop", "SE", true)         \
    X(SE_CRACKER, "SE_Cracker", "SE", false)            \
    X(SE_FLAP_WING, "SE_FlapWing", "SE", false)         \
    X(SE_LAUNCH, "SE_Launch", "SE", false)              \
    X(SE_QUAKE, "SE_Quake", "SE", true)                 \
    X(SE_BALLOON, "SE_Balloon", "SE", false)            \
    X(SE_CAP, "SE_Cap", "SE", false)                    \
    X(SE_OIL, "SE_Oil", "SE", false)                    \
    X(SE_DRYER_LOOP, "SE_Dryer_Loop", "SE", true)       \
    X(SE_FIRE, "SE_Fire", "SE", false)                  \
    X(SE_FIRE_LOOP, "SE_Fire_Loop", "SE", true)         \
    X(SE_WATER_LOOP, "SE_WaterLoop", "SE", true)        \
    X(SE_EXPLO_M, "SE_ExploM", "SE", false)             \
    X(SE_FLASH, "SE_Flash", "SE", false)

class AudioName {
public:
#define WIGDROP_SOUND_CONSTANT(constant, clip, folder, loop) static constexpr const char* constant = clip;
    WIGDROP_SOUNDS(WIGDROP_SOUND_CONSTANT)
#undef WIGDROP_SOUND_CONSTANT

    struct Sound {
        const char* name;
        const char* folder;  // "BGM" or "SE"
        bool loop;
    };
#define WIGDROP_SOUND_ENTRY(constant, clip, folder, loop) Sound{clip, folder, loop},
    static constexpr Sound ALL[] = {WIGDROP_SOUNDS(WIGDROP_SOUND_ENTRY)};
#undef WIGDROP_SOUND_ENTRY
};
