/*
 * Turns the pages of the stage select and passes a pressed stage on to StageSelection.
 * StageSelectUICreator fills the page list and sets the starting page and the slide distance; from
 * then on ChangeUnion slides two pages at once, updates _unionNo and refreshes the back and next
 * buttons. SelectStage finds the stage number on the button being clicked.
 */
#include "src/scenes/StageSelectManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIButton.h"
#include "src/audio/BGMManager.h"
#include "src/core/AudioName.h"
#include "src/core/DebugLog.h"
#include "src/scenes/StageSelection.h"
#include "src/ui/StageSelectButtonAssistant.h"

WIGDROP_COMPONENT(StageSelectManager);
WIGDROP_UI_METHOD(StageSelectManager, BackStageUnion);
WIGDROP_UI_METHOD(StageSelectManager, NextStageUnion);
WIGDROP_UI_METHOD(StageSelectManager, BackTitle);
WIGDROP_UI_METHOD(StageSelectManager, SelectStage);

void StageSelectManager::DeclareFields(engine::FieldList<StageSelectManager>& f) {
    f.Add("BackUnionButton", &StageSelectManager::BackUnionButton).Add("NextUnionButton", &StageSelectManager::NextUnionButton);
}

void StageSelectManager::Awake() {
    if (Instance() != this) engine::Runtime::Current().Destroy(this);
}

void StageSelectManager::Start() {
    if (BGMManager* bgm = BGMManager::Instance()) bgm->PlayBGM(AudioName::BGM_TITLE, BGMManager::BGM_FADE_SPEED_RATE_IMMEDIATELY);
}

void StageSelectManager::ChackMoveUnionButton() {
    const int count = static_cast<int>(_unionList.size());
    if (BackUnionButton) BackUnionButton->SetActive(_unionNo != 0);
    // With 3 pages, index 2 hides next because 2 + 1 equals the count.
    if (NextUnionButton) NextUnionButton->SetActive(_unionNo + 1 != count);
}

void StageSelectManager::ChangeUnion(int moveDirection) {
    const int target = _unionNo + moveDirection;
    const int count = static_cast<int>(_unionList.size());
    // The buttons hide at the ends; a second press in the frame of the last one must not step
    // past them.
    if (target < 0 || target >= count || _unionNo < 0 || _unionNo >= count) return;
    // Both slides must start before _unionNo changes, since it still names the page that leaves.
    MoveUnion(_unionList[static_cast<size_t>(target)].Get(), moveDirection, true);
    MoveUnion(_unionList[static_cast<size_t>(_unionNo)].Get(), moveDirection, false);
    _unionNo = target;
    ChackMoveUnionButton();
}

void StageSelectManager::MoveUnion(engine::GameObject* union_, int moveDirection, bool inUnion) {
    if (!union_) return;
    const float d = static_cast<float>(moveDirection);
    engine::Vector3 to{0.0f, 0.0f, 0.0f};
    // The incoming page is put at its starting side first, because it may be waiting on the other
    // one. With a distance of 700, moving +1 brings it from 700 to 0 while the old page goes to
    // -700; moving -1 mirrors both.
    if (inUnion) {
        union_->transform().SetLocalPosition({_unionMoveDistance * d, 0.0f, 0.0f});
    } else {
        to = {-_unionMoveDistance * d, 0.0f, 0.0f};
    }
    engine::TweenPosition* tween = engine::TweenPosition::Begin(union_, UNION_MOVE_TIME, to);
    if (tween) tween->SetCurve(engine::AnimationCurve::EaseInOut());
}

void StageSelectManager::BackTitle() { StageSelection::BackTitle(); }

void StageSelectManager::SelectStage() {
    engine::UIButton* current = engine::UIButton::Current();
    // Either step can give null: no button is being clicked, or it has no assistant.
    auto* button = current ? current->gameObject()->GetComponent<StageSelectButtonAssistant>() : nullptr;
    if (!button) {
        DebugLog::LogWarning("SelectStage was called without a stage button being clicked.");
        return;
    }
    StageSelection::Select(button->StageNo());
}
