#include "src/ui/MultiResolutionCamera.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "src/ui/MultiResolutionBackground.h"

WIGDROP_COMPONENT(MultiResolutionCamera);

void MultiResolutionCamera::DeclareFields(engine::FieldList<MultiResolutionCamera>& f) {
    f.Add("_baseSize", &MultiResolutionCamera::_baseSize);
}

void MultiResolutionCamera::Start() {
    _camera = gameObject()->GetComponent<engine::Camera>();
    _deviceScale = MultiResolutionBackground::DeviceScale();
    engine::Camera* camera = _camera.Get();
    if (_deviceScale <= MultiResolutionBackground::GROW_ABOVE || !camera) return;
    if (camera->Orthographic()) {
        _baseSize = camera->OrthographicSize();
        camera->SetOrthographicSize(_baseSize * _deviceScale);
    } else {
        _baseSize = camera->FieldOfView();
        camera->SetFieldOfView(_baseSize * _deviceScale);
    }
}
