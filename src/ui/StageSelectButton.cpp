/*
 * Turns a template button into the button of a given stage. StageLock decides between locked,
 * cleared and open, StageButtonLook applies the name and picture, and a press goes to the
 * StageSelectManagerNew instance found at that moment.
 */
#include "src/ui/StageSelectButton.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UILabel.h"
#include "src/core/ValueData.h"
#include "src/scenes/StageLock.h"
#include "src/scenes/StageSelectManagerNew.h"
#include "src/ui/StageButtonLook.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(StageSelectButton);

void StageSelectButton::DeclareFields(engine::FieldList<StageSelectButton>& f) {
    DeclareAssistantFields(f);
    f.Add("LblStageNo", &StageSelectButton::LblStageNo).Add("_stageNo", &StageSelectButton::_stageNo);
}

void StageSelectButton::SetStageNo(int stgNo) {
    _stageNo = stgNo;
    engine::GameObject& self = *gameObject();
    self.SetName(StageButtonLook::ObjectName(stgNo));
    if (LblStageNo) LblStageNo->SetText(engine::NumberFormat::Current().FormatInt(stgNo));

    if (StageLock::IsLocked(stgNo)) {
        StageButtonLook::ShowLocked(self, LOCK_BUTTON_IMAGE_NAME);
        if (LblStageNo) LblStageNo->gameObject()->SetActive(false);
        // ShowLocked has disabled the UIButton; this switches off the assistant itself as well.
        SetEnabled(false);
    } else if (StageLock::IsCleared(stgNo, StageLock::LoadBest())) {
        StageButtonLook::ShowCleared(self, CLEAR_BUTTON_IMAGE_NAME);
    }
    // Keys and pads start on the stage to play next.
    if (stgNo == std::min(StageLock::LoadBest() + 1, ValueData::STAGE_NUM)) engine::UIFocus::Prefer(&self);
    // The assistant has a disabled colour of its own besides the widget's, so both are made white.
    _disabledColor = engine::Color::White();
    StageButtonLook::KeepUntinted(self);

    // Each call adds a handler, so a second SetStageNo would make one press select twice.
    AddClickHandler([] {
        if (StageSelectManagerNew* manager = StageSelectManagerNew::Instance()) manager->SelectStage();
    });
}
