#include "src/ui/AdjusterBase.h"

#include "engine/render/Screen.h"

float AdjusterBase::AspectRate() {
    return static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
}

ScreenClass AdjusterBase::ClassOf(float r) {
    if (r <= 0.5f) return ScreenClass::Tall;
    if (r <= 0.7f) return ScreenClass::Standard;
    return ScreenClass::Wide;
}

void AdjusterBase::Update() {
    if (engine::Screen::Width() != _adjustedWidth || engine::Screen::Height() != _adjustedHeight) AdjustUI();
}

void AdjusterBase::AdjustUI() {
    _adjustedWidth = engine::Screen::Width();
    _adjustedHeight = engine::Screen::Height();
    _currentAspectRate = AspectRate();
    Execute();
}
