#pragma once
// Grows a background on screens clearly taller than 9 : 16 (by how much taller they are), so
// that it still reaches the top and bottom. A change of screen size (a desktop window) applies
// the factor again to the authored scale.
#include "engine/core/Component.h"
#include "src/ui/ScreenSizeWatch.h"
#include "engine/core/Math.h"

namespace engine {
template <class C>
class FieldList;
} // namespace engine

class MultiResolutionBackground : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<MultiResolutionBackground>& f);
    /// The screen's height ÷ width against a 750 × 1334 screen's (1 on 9 : 16).
    static float DeviceScale();
    /// Above this factor backgrounds and cameras grow; up to it nothing changes.
    static constexpr float GROW_ABOVE = 1.1f;

    float _deviceScale = 0.0f;
    float _baseSize = 0.0f;

    void Start() override;
    void Update() override;

private:
    void Apply();
    engine::Vector3 _authoredScale{1, 1, 1};
    ScreenSizeWatch _screen;
};
