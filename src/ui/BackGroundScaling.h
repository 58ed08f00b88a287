#pragma once
// Grows a background by how far the screen's shape departs from 640 × 1136 either way; again
// from the authored scale when the screen's size changes (a desktop window).
#include "engine/core/Component.h"
#include "src/ui/ScreenSizeWatch.h"
#include "engine/core/Math.h"

namespace engine {
template <class C>
class FieldList;
} // namespace engine

class BackGroundScaling : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<BackGroundScaling>&) {}
    void Awake() override;
    void Update() override;

private:
    void Apply();
    engine::Vector3 _authoredScale{1, 1, 1};
    ScreenSizeWatch _screen;
};
