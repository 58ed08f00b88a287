#pragma once
// Scales a backdrop so that it still fills screens much taller or wider than 750 × 1334.
#include "src/ui/UIAdjuster.h"

class BackSprite : public UIAdjuster {
public:
    static void DeclareFields(engine::FieldList<BackSprite>& f);
    static constexpr float EXTRA_PADDING = 1.02f;

    void AdjustUI() override;
};
