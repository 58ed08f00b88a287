/*
 * Start keeps the authored scale and applies the device factor to it; Update applies it again when
 * the screen size has changed.
 */
#include "src/ui/MultiResolutionBackground.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

WIGDROP_COMPONENT(MultiResolutionBackground);

void MultiResolutionBackground::DeclareFields(engine::FieldList<MultiResolutionBackground>& f) {
    f.Add("_baseSize", &MultiResolutionBackground::_baseSize);
}

// A 1080 × 2400 screen gives 2400 / 1921, about 1.25.
float MultiResolutionBackground::DeviceScale() {
    return static_cast<float>(engine::Screen::Height()) /
           (static_cast<float>(engine::Screen::Width()) * (1334.0f / 750.0f));
}

void MultiResolutionBackground::Start() {
    _authoredScale = transform().LocalScale();
    Apply();
}

void MultiResolutionBackground::Update() {
    if (_screen.Changed()) Apply();
}

void MultiResolutionBackground::Apply() {
    _screen.Note();
    _deviceScale = DeviceScale();
    // Multiplying the current scale instead would compound the growth with every resize.
    transform().SetLocalScale(_deviceScale > GROW_ABOVE ? _authoredScale * _deviceScale : _authoredScale);
}
