#pragma once
// Lowers the title's bottom buttons on screens narrower than 2 : 3, where the screen is taller
// and the space below the picture grows.
#include "engine/core/Object.h"
#include "src/ui/UIAdjuster.h"

namespace engine {
class GameObject;
} // namespace engine

class TitleUIAdjuster : public UIAdjuster {
public:
    static void DeclareFields(engine::FieldList<TitleUIAdjuster>& f);

    engine::Ref<engine::GameObject> _pebbloButton;
    engine::Ref<engine::GameObject> _bottomButtons;
    float _bottomButtonMoveDistance = 300.0f;
    float _logSpriteMoveDistance = 3.0f;
    float _bottomButtonsBaisisY = 51.0f;
    float _logSpriteBaisisY = 293.0f;

    void AdjustUI() override;
};
