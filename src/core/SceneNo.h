#pragma once
// Positions of the scenes in the build's scene list: the five screens, then the forty stage
// scenes in the order of their names compared as text ("Stage1", "Stage10", … "Stage9").
// Nothing loads a scene by number; the list is kept for tools that show the build order.
class SceneNo {
public:
    static constexpr int TITLE = 0;
    static constexpr int STAGE_SELECT = 1;
    static constexpr int LOAD = 2;
    static constexpr int GAME = 3;
    static constexpr int RESULT = 4;
    static constexpr int STAGE1 = 5;
    static constexpr int STAGE10 = 6, STAGE11 = 7, STAGE12 = 8, STAGE13 = 9, STAGE14 = 10, STAGE15 = 11,
                         STAGE16 = 12, STAGE17 = 13, STAGE18 = 14, STAGE19 = 15;
    static constexpr int STAGE2 = 16;
    static constexpr int STAGE20 = 17, STAGE21 = 18, STAGE22 = 19, STAGE23 = 20, STAGE24 = 21, STAGE25 = 22,
                         STAGE26 = 23, STAGE27 = 24, STAGE28 = 25, STAGE29 = 26;
    static constexpr int STAGE3 = 27;
    static constexpr int STAGE30 = 28, STAGE31 = 29, STAGE32 = 30, STAGE33 = 31, STAGE34 = 32, STAGE35 = 33,
                         STAGE36 = 34, STAGE37 = 35, STAGE38 = 36, STAGE39 = 37;
    static constexpr int STAGE4 = 38;
    static constexpr int STAGE40 = 39;
    static constexpr int STAGE5 = 40, STAGE6 = 41, STAGE7 = 42, STAGE8 = 43, STAGE9 = 44;
};
