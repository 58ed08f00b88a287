/*
 * Measures the screen for the layout adjusters; AdjustUI notes the size first, so Update can
 * detect the next change.
 */
#include "src/ui/UIAdjuster.h"

#include "engine/render/Screen.h"

void UIAdjuster::Update() {
    if (_screen.Changed()) AdjustUI();
}

void UIAdjuster::AdjustUI() {
    _screen.Note();
    _currentAspectRate = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    _isIpad = _needToSetIpad || engine::Screen::DeviceModel().find("iPad") != std::string::npos;
}
