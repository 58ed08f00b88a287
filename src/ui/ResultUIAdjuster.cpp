/*
 * Arranges the result panel's back and five buttons. AdjustUI runs the base adjustment, checks the
 * references and picks the phone or iPad distances. AdJustUI then resets everything to the basis
 * layout and, on wider screens, adds offsets to it. The reset has to come first, because the
 * offsets are added to the current positions.
 */
#include "src/ui/ResultUIAdjuster.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/core/DebugLog.h"
#include "src/core/ValueData.h"

WIGDROP_COMPONENT(ResultUIAdjuster);

void ResultUIAdjuster::DeclareFields(engine::FieldList<ResultUIAdjuster>& f) {
    using R = ResultUIAdjuster;
    f.Add<bool>("_needToSetIpad", &UIAdjuster::_needToSetIpad)
        .Add("_resultBack", &R::_resultBack)
        .Add("_resultBackMoveDistanceY", &R::_resultBackMoveDistanceY)
        .Add("_resultBackMoveDistanceYIPad", &R::_resultBackMoveDistanceYIPad)
        .Add("_resultBackBaisisY", &R::_resultBackBaisisY)
        .Add("_retryButton", &R::_retryButton)
        .Add("_nextLevelButton", &R::_nextLevelButton)
        .Add("_tweetButton", &R::_tweetButton)
        .Add("_toTitleButton", &R::_toTitleButton)
        .Add("_toStageSelectButton", &R::_toStageSelectButton)
        .Add("_buttonMoveDistance", &R::_buttonMoveDistance)
        .Add("_buttonMoveDistanceIpad", &R::_buttonMoveDistanceIpad)
        .Add("_retryButtonBasisY", &R::_retryButtonBasisY)
        .Add("_sideButtonBasisX", &R::_sideButtonBasisX)
        .Add("_sideTopButtonBasisY", &R::_sideTopButtonBasisY)
        .Add("_sideBottomButtonBasisY", &R::_sideBottomButtonBasisY);
}

void ResultUIAdjuster::AdjustUI() {
    UIAdjuster::AdjustUI();
    // The later steps use these references without a check, so one missing object leaves the whole
    // panel untouched.
    if (!_resultBack.Get() || !_retryButton.Get() || !_nextLevelButton.Get() || !_tweetButton.Get() ||
        !_toTitleButton.Get() || !_toStageSelectButton.Get()) {
        DebugLog::Log("ResultUIAdjusterにUIが設定されていない！");
        return;
    }
    if (_isIpad) {
        AdJustUI(true, _buttonMoveDistanceIpad, _resultBackMoveDistanceYIPad);
    } else {
        AdJustUI(false, _buttonMoveDistance, _resultBackMoveDistanceY);
    }
}

void ResultUIAdjuster::InitButton(engine::GameObject* button, float x, float y) {
    button->transform().SetLocalPosition({x, y, 0.0f});
    button->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

// Undoes an earlier adjustment, so repeated calls do not add up. The back keeps its x and z; retry
// and next level share one spot.
void ResultUIAdjuster::InitTransform() {
    engine::Transform& back = _resultBack.Get()->transform();
    engine::Vector3 p = back.LocalPosition();
    p.y = _resultBackBaisisY;
    back.SetLocalPosition(p);
    InitButton(_retryButton.Get(), 0.0f, _retryButtonBasisY);
    InitButton(_nextLevelButton.Get(), 0.0f, _retryButtonBasisY);
    InitButton(_tweetButton.Get(), _sideButtonBasisX, _sideBottomButtonBasisY);
    InitButton(_toTitleButton.Get(), -_sideButtonBasisX, _sideBottomButtonBasisY);
    InitButton(_toStageSelectButton.Get(), -_sideButtonBasisX, _sideTopButtonBasisY);
}

// Dividing by u makes the move larger as u falls: a move of 15 at u = 0.75 becomes 20. The add
// factors set direction and strength for each axis, and 0 keeps that axis still.
void ResultUIAdjuster::AdJustButton(engine::GameObject* button, engine::Vector2 move, float u, float scale,
                                    engine::Vector2 add) {
    engine::Transform& t = button->transform();
    engine::Vector3 p = t.LocalPosition();
    p.x += move.x * (1.0f / u) * add.x;
    p.y += move.y * (1.0f / u) * add.y;
    t.SetLocalPosition(p);
    t.SetLocalScale({scale, scale, scale});
}

void ResultUIAdjuster::AdJustUI(bool isIpad, engine::Vector2 move, float backMoveY) {
    InitTransform();
    const float u = ValueData::GetScreenSizeRate(ValueData::SCREEN_SIZE_640_1136, false);
    // The basis layout is already in place here, so returning early leaves exactly that.
    if (u >= 0.97f) return;
    engine::Transform& back = _resultBack.Get()->transform();
    engine::Vector3 b = back.LocalPosition();
    // With the default phone values and u = 0.8, the back goes from 50 to 50 + 40 / 0.8 = 100. The
    // default iPad distance is negative and moves it down.
    b.y += (1.0f / u) * backMoveY;
    back.SetLocalPosition(b);
    const float a = isIpad ? 1.05f : 0.85f;
    // Phone buttons shrink with the square of u, so 0.9 gives a scale of 0.81; iPad buttons keep
    // full size.
    const float scale = isIpad ? 1.0f : u * u;
    AdJustButton(_retryButton.Get(), move, u, scale, {0.0f, a});
    AdJustButton(_nextLevelButton.Get(), move, u, scale, {0.0f, a});
    // The signs push the tweet button right and the other two side buttons left when move.x is
    // positive.
    AdJustButton(_tweetButton.Get(), move, u, scale, {1.0f, 1.0f});
    AdJustButton(_toTitleButton.Get(), move, u, scale, {-1.0f, 1.0f});
    AdJustButton(_toStageSelectButton.Get(), move, u, scale, {-1.0f, 1.0f});
    if (!isIpad) {
        // The upper side button stays above the lower one at the shrunken spacing.
        engine::Transform& top = _toStageSelectButton.Get()->transform();
        engine::Vector3 p = top.LocalPosition();
        // Replaces the y set just above. With the defaults and u = 0.9, the lower button is at -20
        // + 14 / 0.9 = -4.4 and the gap is 110 × 0.81 = 89.1, so the upper one lands at about
        // 84.7.
        p.y = _toTitleButton.Get()->transform().LocalPosition().y +
              (_sideTopButtonBasisY - _sideBottomButtonBasisY) * top.LocalScale().x;
        top.SetLocalPosition(p);
    }
}
