/*
 * Scales one panel uniformly by the rate ValueData gives for the 640 × 1136 reference. The base
 * step runs first, on creation and after each size change.
 */
#include "src/ui/StageSelectUIAdjuster.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/core/DebugLog.h"
#include "src/core/ValueData.h"

WIGDROP_COMPONENT(StageSelectUIAdjuster);

void StageSelectUIAdjuster::DeclareFields(engine::FieldList<StageSelectUIAdjuster>& f) {
    f.Add<bool>("_needToSetIpad", &UIAdjuster::_needToSetIpad)
        .Add("_stageSelectPanel", &StageSelectUIAdjuster::_stageSelectPanel);
}

void StageSelectUIAdjuster::AdjustUI() {
    UIAdjuster::AdjustUI();
    engine::GameObject* panel = _stageSelectPanel.Get();
    if (!panel) {
        DebugLog::Log("StageSelectUIAdjusterにUIが設定されていない！");
        return;
    }
    const float s = ValueData::GetScreenSizeRate(ValueData::SCREEN_SIZE_640_1136, false);
    // The scale is set outright, not multiplied into the old one, so repeated runs do not
    // compound.
    panel->transform().SetLocalScale({s, s, s});
}
