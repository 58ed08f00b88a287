#pragma once
// The base of the adjusters that fit a whole screen's layout to its shape. It records the
// screen's width ÷ height and whether the device counts as a tablet (set in the scene, or a
// device model name containing "iPad"), then each subclass lays out its objects: when created,
// and again from the authored values whenever the screen's size changes (a desktop window).
#include "engine/core/Component.h"
#include "src/ui/ScreenSizeWatch.h"

namespace engine {
template <class C>
class FieldList;
} // namespace engine

class UIAdjuster : public engine::Component {
public:
    float CurrentAspectRate() const { return _currentAspectRate; }
    bool IsIpad() const { return _isIpad; }

    void Awake() override { AdjustUI(); }
    void Update() override;
    /// Subclasses run this first.
    virtual void AdjustUI();

    bool _needToSetIpad = false;

protected:
    bool _isIpad = false;
    float _currentAspectRate = 0.0f;

private:
    ScreenSizeWatch _screen;
};
