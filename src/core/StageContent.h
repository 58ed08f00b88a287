#pragma once
// Which stages this build can play. Stages are added scene by scene; a stage whose scene is not
// in the content yet is shown locked, and the stage before it is treated as the last one, so a
// player never reaches a stage that cannot load.
class StageContent {
public:
    /// Whether the scene of stage `stageNo` (1–36) is in the content.
    static bool IsBuilt(int stageNo);
    /// True for the last stage, and for a stage whose next stage is not built yet.
    static bool IsLastPlayable(int stageNo);
};
