/*
 * Names the object tags as compile-time strings, so code can use a constant instead of repeating
 * the literal. A spelling changed here has to change in the settings and scenes too.
 */
#pragma once
// Object tags shared by the code and the scenes (content/settings.json lists the same).
class TagName {
public:
    // These constants are char pointers: compare them by content, for instance through
    // std::string, because == between two of them compares addresses.
    static constexpr const char* UNTAGGED = "Untagged";
    static constexpr const char* RESPAWN = "Respawn";
    static constexpr const char* FINISH = "Finish";
    static constexpr const char* EDITOR_ONLY = "EditorOnly";
    static constexpr const char* MAIN_CAMERA = "MainCamera";
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* GAME_CONTROLLER = "GameController";
    static constexpr const char* COMMON_MANAGER = "CommonManager";
    static constexpr const char* GAME_OVER_LINE = "GameOverLine";
    static constexpr const char* GOAL_POINT = "GoalPoint";
    static constexpr const char* OUTSIDE_OBJECT = "OutsideObject";
    static constexpr const char* PLATFORMS = "Platforms";
    static constexpr const char* WIG = "Wig";
    static constexpr const char* UDON = "Udon";
    static constexpr const char* UICAMERA = "UICamera";
};
