#include "src/ui/BackGroundScaling.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "src/core/ValueData.h"

WIGDROP_COMPONENT(BackGroundScaling);

void BackGroundScaling::Awake() {
    const float grow = 1.0f + ValueData::GetScreenSizeRateDistance(ValueData::SCREEN_SIZE_640_1136);
    transform().SetLocalScale(transform().LocalScale() * grow);
}
