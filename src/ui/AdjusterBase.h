#pragma once
// The base of the adjusters that give an object one authored value per screen class: tall
// (width ÷ height ≤ 0.5), standard (up to 0.7) and wide (above). It adjusts when it is created,
// and again whenever the screen's size changes (a desktop window resized), from the authored
// values, so nothing compounds.
#include "engine/core/Component.h"
#include "src/ui/ScreenSizeWatch.h"

enum class ScreenClass { Tall, Standard, Wide };

class AdjusterBase : public engine::Component {
public:
    float CurrentAspectRate() const { return _currentAspectRate; }
    /// The screen's width ÷ height now.
    static float AspectRate();
    static ScreenClass ClassOf(float aspectRate);

    void Awake() override { AdjustUI(); }
    void Update() override;
    /// Records the screen's shape, then applies the value of its class.
    void AdjustUI();

protected:
    virtual void Execute() {}

    float _currentAspectRate = 0.0f;
    bool _validate = false;

private:
    ScreenSizeWatch _screen;
};
