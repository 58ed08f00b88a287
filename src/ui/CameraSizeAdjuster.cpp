/*
 * Once the base has adjusted, sets the orthographic size of the camera on the same object; without
 * a camera it stops there.
 */
#include "src/ui/CameraSizeAdjuster.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

WIGDROP_COMPONENT(CameraSizeAdjuster);

const std::map<AspectRateType, float> CameraSizeAdjuster::ASPECT_RATE_DICT{{AspectRateType::iPhone4, 0.6666667f},
                                                                           {AspectRateType::iPhone5, 0.5633803f}};

void CameraSizeAdjuster::DeclareFields(engine::FieldList<CameraSizeAdjuster>& f) {
    f.Add<bool>("_needToSetIpad", &UIAdjuster::_needToSetIpad)
        .Add("_basisCameraSize", &CameraSizeAdjuster::_basisCameraSize)
        .Above(0, 1e6)
        .AddEnum("_basisAspectRateType", &CameraSizeAdjuster::_basisAspectRateType, {{"iPhone4", 0}, {"iPhone5", 1}});
}

void CameraSizeAdjuster::AdjustUI() {
    UIAdjuster::AdjustUI();
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    // The visible width is proportional to size × aspect rate, so dividing by the current rate
    // keeps it fixed. With the iPhone5 basis and size 6, a screen of rate 0.45 gets 0.5634 × 6 /
    // 0.45, about 7.51.
    camera->SetOrthographicSize(ASPECT_RATE_DICT.at(_basisAspectRateType) * _basisCameraSize / _currentAspectRate);
}
