#pragma once
// A view of the world. Orthographic cameras show `orthographicSize` world units from the centre
// to the top edge; perspective cameras keep their field of view and near plane for the game's
// conversions (they draw with the depth-scaled projection of a camera looking along +z).
// Cameras are drawn by ascending depth, each over the previous one.
//
// Screen points for ScreenToWorldPoint / WorldToScreenPoint are in pixels with the origin at
// the bottom-left and y up (the same as Input's touch positions); z is the distance in world
// units in front of the camera.
//
// Scene fields: orthographic (true), orthographicSize (5), fieldOfView (60, degrees, vertical),
// nearClipPlane (0.3), farClipPlane (1000), depth (0), backgroundColor ("#314d79"),
// clearFlags ("SolidColor" | "Depth" | "Nothing"), cullingMask (-1: every layer).
#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    Camera();
    ~Camera() override;

    /// The first enabled camera on an active object tagged "MainCamera"; null when none.
    static Camera* Main();
    /// Enabled cameras on active objects, in drawing order (depth, then creation).
    static std::vector<Camera*> AllCameras();

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool v) { _orthographic = v; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float deg) { _fieldOfView = deg; }
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float z) { _nearClipPlane = z; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float z) { _farClipPlane = z; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color c) { _backgroundColor = c; }
    ClearFlags GetClearFlags() const { return _clearFlags; }
    void SetClearFlags(ClearFlags f) { _clearFlags = f; }
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    /// Width ÷ height; follows the screen unless set.
    float Aspect() const;
    void SetAspect(float aspect) { _aspectOverride = aspect; }
    void ResetAspect() { _aspectOverride = 0.0f; }

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Screen pixels per world unit at a world depth `z` (constant for orthographic cameras).
    float PixelsPerUnit(float worldZ = 0.0f) const;

    void DumpState(nlohmann::json& out) const override;
    static void DeclareFields(FieldList<Camera>& f);

    /// Creation sequence, for stable ordering.
    uint64_t Sequence() const { return _sequence; }

private:
    float DistanceTo(float worldZ) const;

    bool _orthographic = true;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    float _depth = 0.0f;
    Color _backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};
    ClearFlags _clearFlags = ClearFlags::SolidColor;
    int _cullingMask = -1;
    float _aspectOverride = 0.0f;
    uint64_t _sequence = 0;
};

} // namespace engine
