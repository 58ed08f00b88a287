#include "src/ui/BackGroundScaling.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "src/core/ValueData.h"

WIGDROP_COMPONENT(BackGroundScaling);

void BackGroundScaling::Awake() {
    _authoredScale = transform().LocalScale();
    Apply();
}

void BackGroundScaling::Update() {
    if (engine::Screen::Width() != _width || engine::Screen::Height() != _height) Apply();
}

void BackGroundScaling::Apply() {
    _width = engine::Screen::Width();
    _height = engine::Screen::Height();
    const float grow = 1.0f + ValueData::GetScreenSizeRateDistance(ValueData::SCREEN_SIZE_640_1136);
    transform().SetLocalScale(_authoredScale * grow);
}
