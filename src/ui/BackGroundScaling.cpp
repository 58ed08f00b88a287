/*
 * Multiplies the object's starting scale by a growth factor on Awake and after each screen size
 * change.
 */
#include "src/ui/BackGroundScaling.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "src/core/ValueData.h"

WIGDROP_COMPONENT(BackGroundScaling);

void BackGroundScaling::Awake() {
    // Must be read before Apply overwrites it, since later passes multiply this value too.
    _authoredScale = transform().LocalScale();
    Apply();
}

void BackGroundScaling::Update() {
    if (_screen.Changed()) Apply();
}

void BackGroundScaling::Apply() {
    _screen.Note();
    const float grow = 1.0f + ValueData::GetScreenSizeRateDistance(ValueData::SCREEN_SIZE_640_1136);
    transform().SetLocalScale(_authoredScale * grow);
}
