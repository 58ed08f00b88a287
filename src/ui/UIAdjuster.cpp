#include "src/ui/UIAdjuster.h"

#include "engine/render/Screen.h"

void UIAdjuster::Update() {
    if (engine::Screen::Width() != _adjustedWidth || engine::Screen::Height() != _adjustedHeight) AdjustUI();
}

void UIAdjuster::AdjustUI() {
    _adjustedWidth = engine::Screen::Width();
    _adjustedHeight = engine::Screen::Height();
    _currentAspectRate = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    _isIpad = _needToSetIpad || engine::Screen::DeviceModel().find("iPad") != std::string::npos;
}
