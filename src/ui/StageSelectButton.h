#pragma once
// A stage button of the scrolling stage select: the stage number as a label on a button
// picture. A locked stage shows the lock picture without its number and takes no presses; an
// open one selects its stage through StageSelectManagerNew.
#include "engine/core/Object.h"
#include "src/ui/UIButtonAssistant.h"

namespace engine {
class UILabel;
}

class StageSelectButton : public UIButtonAssistant {
public:
    static constexpr const char* LOCK_BUTTON_IMAGE_NAME = "level_bg_lock";
    /// A cleared stage's button: the open button in green with a star.
    static constexpr const char* CLEAR_BUTTON_IMAGE_NAME = "level_bg_clear";

    static void DeclareFields(engine::FieldList<StageSelectButton>& f);

    int StageNo() const { return _stageNo; }
    /// Configures the button for stage `stgNo` (call once, after the button is created).
    void SetStageNo(int stgNo);

    /// Shows the stage number (set in the button template).
    engine::Ref<engine::UILabel> LblStageNo;

private:
    int _stageNo = 1;
};
