#pragma once
// Widens its camera's view on screens clearly taller than 9 : 16, by how much taller they are;
// again from the authored size when the screen's size changes (a desktop window).
#include "engine/core/Component.h"
#include "src/ui/ScreenSizeWatch.h"
#include "engine/core/Object.h"

namespace engine {
template <class C>
class FieldList;
class Camera;
} // namespace engine

class MultiResolutionCamera : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<MultiResolutionCamera>& f);

    engine::Ref<engine::Camera> _camera;
    float _deviceScale = 0.0f;
    /// The camera's size (or field of view) before it grew.
    float _baseSize = 0.0f;

    void Start() override;
    void Update() override;

private:
    void Apply();
    float _authoredSize = 0.0f;
    ScreenSizeWatch _screen;
};
