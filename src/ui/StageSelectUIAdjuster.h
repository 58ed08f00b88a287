#pragma once
// Scales the stage select's panel with the screen's width against a 640 × 1136 screen.
#include "engine/core/Object.h"
#include "src/ui/UIAdjuster.h"

namespace engine {
class GameObject;
} // namespace engine

class StageSelectUIAdjuster : public UIAdjuster {
public:
    static void DeclareFields(engine::FieldList<StageSelectUIAdjuster>& f);

    engine::Ref<engine::GameObject> _stageSelectPanel;

    void AdjustUI() override;
};
