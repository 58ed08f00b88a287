/*
 * Sets up a button for a stage number: first its name and number picture, then the locked or
 * cleared look, then the click handler. The handler looks the manager up at press time, and
 * SelectStage gets no stage number from it.
 */
#include "src/ui/StageSelectButtonAssistant.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISprite.h"
#include "src/scenes/StageLock.h"
#include "src/scenes/StageSelectManager.h"
#include "src/ui/StageButtonLook.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(StageSelectButtonAssistant);

void StageSelectButtonAssistant::DeclareFields(engine::FieldList<StageSelectButtonAssistant>& f) {
    DeclareAssistantFields(f);
    f.Add("_stageNo", &StageSelectButtonAssistant::_stageNo);
}

void StageSelectButtonAssistant::SetStageNo(int stageNo) {
    _stageNo = stageNo;
    engine::GameObject& self = *gameObject();
    self.SetName(StageButtonLook::ObjectName(stageNo));

    engine::Transform& t = self.transform();
    // The number picture is expected on the first child. Without a child, or without a UISprite on
    // it, number stays null and the steps that use it are skipped.
    engine::UISprite* number = t.ChildCount() > 0 ? t.GetChild(0)->gameObject()->GetComponent<engine::UISprite>() : nullptr;
    // Unlike the object name this number is not padded: stage 7 gives "main_select_stage_7" on an
    // object named "00007".
    if (number) number->SetSpriteName(std::string("main_select_stage_") + std::to_string(stageNo));

    if (StageLock::IsLocked(stageNo)) {
        StageButtonLook::ShowLocked(self, LOCK_BUTTON_IMAGE_NAME);
        SetEnabled(false);
        if (number) number->SetEnabled(false);
    } else if (StageLock::IsCleared(stageNo, StageLock::LoadBest())) {
        StageButtonLook::ShowCleared(self, CLEAR_BUTTON_IMAGE_NAME);
    }
    _disabledColor = engine::Color::White();
    StageButtonLook::KeepUntinted(self);

    AddClickHandler([] {
        if (StageSelectManager* manager = StageSelectManager::Instance()) manager->SelectStage();
    });
}
