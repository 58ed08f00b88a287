/*
 * Update and AdjustUI share one screen watch: a changed size leads to a new measurement, and
 * Execute then applies a subclass's value from the stored rate.
 */
#include "src/ui/AdjusterBase.h"

#include "engine/render/Screen.h"

float AdjusterBase::AspectRate() {
    return static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
}

ScreenClass AdjusterBase::ClassOf(float r) {
    // Both limits are inclusive: 640 × 1136 gives about 0.563 and is Standard.
    if (r <= 0.5f) return ScreenClass::Tall;
    if (r <= 0.7f) return ScreenClass::Standard;
    return ScreenClass::Wide;
}

void AdjusterBase::Update() {
    if (_screen.Changed()) AdjustUI();
}

void AdjusterBase::AdjustUI() {
    _screen.Note();
    _currentAspectRate = AspectRate();
    Execute();
}
