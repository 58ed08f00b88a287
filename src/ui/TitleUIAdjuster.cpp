/*
 * Places the title's bottom buttons at a height worked out from the screen size rate. Each run
 * starts from the authored base height, so repeated size changes do not add up.
 */
#include "src/ui/TitleUIAdjuster.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/core/DebugLog.h"
#include "src/core/ValueData.h"

WIGDROP_COMPONENT(TitleUIAdjuster);

void TitleUIAdjuster::DeclareFields(engine::FieldList<TitleUIAdjuster>& f) {
    f.Add<bool>("_needToSetIpad", &UIAdjuster::_needToSetIpad)
        .Add("_pebbloButton", &TitleUIAdjuster::_pebbloButton)
        .Add("_bottomButtons", &TitleUIAdjuster::_bottomButtons)
        .Add("_bottomButtonMoveDistance", &TitleUIAdjuster::_bottomButtonMoveDistance)
        .Add("_logSpriteMoveDistance", &TitleUIAdjuster::_logSpriteMoveDistance)
        .Add("_bottomButtonsBaisisY", &TitleUIAdjuster::_bottomButtonsBaisisY)
        .Add("_logSpriteBaisisY", &TitleUIAdjuster::_logSpriteBaisisY);
}

void TitleUIAdjuster::AdjustUI() {
    UIAdjuster::AdjustUI();
    engine::GameObject* buttons = _bottomButtons.Get();
    if (!buttons) {
        DebugLog::Log("TitleUIAdjusterにUIが設定されていない！");
        return;
    }
    engine::Transform& t = buttons->transform();
    engine::Vector3 p = t.LocalPosition();
    p.y = _bottomButtonsBaisisY;
    // A rate of 1.25 gives 1 / 1.25 - 1 = -0.2; with the default distance of 300 the buttons drop
    // by 60, from 51 to -9. A rate below 1 makes x positive and leaves them at the base height.
    const float x = 1.0f / ValueData::GetScreenSizeRate(ValueData::SCREEN_SIZE_640_960, false) - 1.0f;
    if (x <= 0.0f) p.y += x * _bottomButtonMoveDistance;
    t.SetLocalPosition(p);
}
