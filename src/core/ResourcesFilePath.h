/*
 * Gathers the template paths as constants, each written without the root folder and extension:
 * "Prefab/GameObject/Wig" stands for content/templates/Prefab/GameObject/Wig.json.
 */
#pragma once
// Resource paths of the stored templates that the code creates objects from
// (content/templates/<path>.json).
class ResourcesFilePath {
public:
    static constexpr const char* PREFAB_WIG = "Prefab/GameObject/Wig";
    static constexpr const char* PREFAB_LONG_WIG = "Prefab/GameObject/LongWig";
    static constexpr const char* PREFAB_EXPLODE_WIG = "Prefab/GameObject/ExplodeWig";
    static constexpr const char* PREFAB_ICE = "Prefab/GameObject/Ice";
    static constexpr const char* PREFAB_EAGLE = "Prefab/GameObject/Eagle";
    static constexpr const char* PREFAB_STAGE_SELECT_BUTTON = "Prefab/UI/StageSelectButton";
    static constexpr const char* PREFAB_STAGE_SELECT_BUTTON_NEW = "Prefab/UI/StageSelectButtonNew";
    static constexpr const char* PREFAB_STAGE_SELECT_BUTTON_DUMP = "Prefab/UI/StageSelectButtonDump";
    // The text has to match the stored file name letter for letter, so "Botton" can change only
    // together with that file.
    static constexpr const char* PREFAB_STAGE_BOTTON_UNION = "Prefab/UI/StageBottonUnion";
};
