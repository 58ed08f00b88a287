#pragma once
// A stage button of the paged stage select: a number picture on a button picture. A locked
// stage shows the lock picture without its number and takes no presses; an open one selects its
// stage through StageSelectManager.
#include "src/ui/UIButtonAssistant.h"

class StageSelectButtonAssistant : public UIButtonAssistant {
public:
    static constexpr const char* LOCK_BUTTON_IMAGE_NAME = "main_select_stage_lock";
    static constexpr const char* CLEAR_BUTTON_IMAGE_NAME = "main_select_stage_clear";
    /// {0} is the stage number without padding.
    static constexpr const char* STAGE_NO_IMAGE_NAME_FORMAT = "main_select_stage_{0}";

    static void DeclareFields(engine::FieldList<StageSelectButtonAssistant>& f);

    int StageNo() const { return _stageNo; }
    /// Configures the button for stage `stageNo` (call once, after the button is created).
    void SetStageNo(int stageNo);

private:
    int _stageNo = 1;
};
