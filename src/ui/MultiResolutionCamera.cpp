/*
 * Start stores the camera's authored size, and Apply writes it back, grown or not, through the
 * same projection mode. The factor and threshold come from MultiResolutionBackground, so cameras
 * and backgrounds start growing at the same screen shape.
 */
#include "src/ui/MultiResolutionCamera.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "src/ui/MultiResolutionBackground.h"

WIGDROP_COMPONENT(MultiResolutionCamera);

void MultiResolutionCamera::DeclareFields(engine::FieldList<MultiResolutionCamera>& f) {
    f.Add("_baseSize", &MultiResolutionCamera::_baseSize);
}

void MultiResolutionCamera::Start() {
    _camera = gameObject()->GetComponent<engine::Camera>();
    if (engine::Camera* camera = _camera.Get())
        _authoredSize = camera->Orthographic() ? camera->OrthographicSize() : camera->FieldOfView();
    Apply();
}

void MultiResolutionCamera::Update() {
    if (_screen.Changed()) Apply();
}

void MultiResolutionCamera::Apply() {
    _screen.Note();
    _deviceScale = MultiResolutionBackground::DeviceScale();
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    // The authored size is the default, so a window that stops being tall gets its original view
    // back. At a factor of 1.25, a size of 5 becomes 6.25.
    float size = _authoredSize;
    if (_deviceScale > MultiResolutionBackground::GROW_ABOVE) {
        _baseSize = _authoredSize;
        size = _authoredSize * _deviceScale;
    }
    if (camera->Orthographic()) {
        camera->SetOrthographicSize(size);
    } else {
        camera->SetFieldOfView(size);
    }
}
