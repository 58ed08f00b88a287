#pragma once
// The top of a UI tree. Its local space is the UI space: 640 units across the screen's width,
// y up, origin at the screen's centre; the height in units follows the screen's shape (a
// 540 x 960 screen is 640 x 1137.8 units). Widgets below it are drawn over the cameras' picture
// and take touches through UICamera.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

class UIRoot : public Component {
public:
    static constexpr float UI_WIDTH = 640.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Width and height of the screen in UI units.
    static Vector2 Size();
    /// Screen pixels per UI unit.
    static float PixelsPerUnit();
    static Vector2 ScreenToUI(Vector2 pixels);
    static Vector2 UIToScreen(Vector2 ui);
    /// A world point of an object below a root in that root's UI space (objects outside any
    /// root are taken as already in UI space).
    static Vector2 WorldToUI(const Transform& under, Vector3 world);
    static Vector3 UIToWorld(const Transform& under, Vector2 ui);
};

} // namespace engine
