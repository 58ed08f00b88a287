#pragma once
// Lays out the clear/miss panel for the screen: the basis layout on screens no wider than about
// 0.58 (9 : 16 and taller); on wider ones the panel's back moves and the buttons move apart and
// shrink (on a phone) so that none leaves the screen.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/ui/UIAdjuster.h"

namespace engine {
class GameObject;
} // namespace engine

class ResultUIAdjuster : public UIAdjuster {
public:
    static void DeclareFields(engine::FieldList<ResultUIAdjuster>& f);

    engine::Ref<engine::GameObject> _resultBack;
    float _resultBackMoveDistanceY = 40.0f;
    float _resultBackMoveDistanceYIPad = -40.0f;
    float _resultBackBaisisY = 50.0f;
    engine::Ref<engine::GameObject> _retryButton;
    engine::Ref<engine::GameObject> _nextLevelButton;
    engine::Ref<engine::GameObject> _tweetButton;
    engine::Ref<engine::GameObject> _toTitleButton;
    engine::Ref<engine::GameObject> _toStageSelectButton;
    engine::Vector2 _buttonMoveDistance{0.0f, 14.0f};
    engine::Vector2 _buttonMoveDistanceIpad{15.0f, -70.0f};
    float _retryButtonBasisY = 11.0f;
    float _sideButtonBasisX = 230.0f;
    float _sideTopButtonBasisY = 90.0f;
    float _sideBottomButtonBasisY = -20.0f;

    void AdjustUI() override;

private:
    void AdJustUI(bool isIpad, engine::Vector2 buttonMoveDistance, float resultBackMoveDistanceY);
    void InitTransform();
    static void InitButton(engine::GameObject* button, float x, float y);
    static void AdJustButton(engine::GameObject* button, engine::Vector2 moveDistance, float u, float buttonScaleRate,
                             engine::Vector2 addRate);
};
