/*
 * Tracks live cameras and converts between screen pixels and world units. The constructor and
 * destructor keep a shared registry, which AllCameras and Main filter down to active cameras not
 * marked for destruction. The conversions use only the object's position, with the view along +Z
 * and no rotation. The two point conversions share one method: find half the view's height in
 * world units at a distance, widen it by Aspect, and scale by the position within the screen.
 */
#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
uint64_t g_nextSequence = 1;
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

WIGDROP_COMPONENT(Camera);

Camera::Camera() : _sequence(g_nextSequence++) { Registry().push_back(this); }

Camera::~Camera() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Camera::DeclareFields(FieldList<Camera>& f) {
    f.Add("orthographic", &Camera::_orthographic)
        .Add("orthographicSize", &Camera::_orthographicSize).Above(0, 1e4)
        .Add("fieldOfView", &Camera::_fieldOfView).Above(0, 179)
        .Add("nearClipPlane", &Camera::_nearClipPlane)
        .Add("farClipPlane", &Camera::_farClipPlane)
        .Add("depth", &Camera::_depth)
        .Add("backgroundColor", &Camera::_backgroundColor)
        .AddEnum("clearFlags", &Camera::_clearFlags,
                 {{"SolidColor", static_cast<int>(ClearFlags::SolidColor)},
                  {"Depth", static_cast<int>(ClearFlags::Depth)},
                  {"Nothing", static_cast<int>(ClearFlags::Nothing)}})
        .Add("cullingMask", &Camera::_cullingMask);
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry()) {
        if (c->IsActiveAndEnabled() && !c->IsMarkedForDestroy()) out.push_back(c);
    }
    // Lowest depth first; the sequence fixes the order of equal depths, which std::sort alone
    // doesn't promise.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->_depth != b->_depth) return a->_depth < b->_depth;
        return a->_sequence < b->_sequence;
    });
    return out;
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : Registry()) {
        if (!c->IsActiveAndEnabled() || c->IsMarkedForDestroy() || !c->gameObject()->CompareTag("MainCamera")) continue;
        // The earliest created camera wins; depth plays no part.
        if (!best || c->_sequence < best->_sequence) best = c;
    }
    return best;
}

float Camera::Aspect() const {
    if (_aspectOverride > 0.0f) return _aspectOverride;
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

float Camera::DistanceTo(float worldZ) const { return worldZ - gameObject()->transform().Position().z; }

float Camera::PixelsPerUnit(float worldZ) const {
    const float h = static_cast<float>(Screen::Height());
    // Half the screen height covers orthographicSize units: 1080 pixels and size 5 give 108 pixels
    // per unit at every distance.
    if (_orthographic) return _orthographicSize > 0.0f ? h * 0.5f / _orthographicSize : 0.0f;
    const float d = DistanceTo(worldZ);
    const float halfFov = std::clamp(_fieldOfView, 1e-3f, 179.0f) * 0.5f * Mathf::DEG2RAD;
    // With a 90 degree field of view, 1080 pixels and distance 10 give 540 / (10 * 1) = 54. A
    // point level with or behind the camera gives 0.
    return d > 0.0f ? h * 0.5f / (d * std::tan(halfFov)) : 0.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 cam = gameObject()->transform().Position();
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // Half-extents of the view in world units at the point's distance.
    float halfH = _orthographicSize;
    // screen.z is the distance from the camera, not a world z. In perspective a z of 0 makes the
    // extents 0, so any pixel maps to the camera's own position.
    if (!_orthographic) halfH = screen.z * std::tan(std::clamp(_fieldOfView, 1e-3f, 179.0f) * 0.5f * Mathf::DEG2RAD);
    const float halfW = halfH * Aspect();
    // Maps 0..w to -1..1, so the middle of the screen is 0.
    const float nx = (screen.x / w) * 2.0f - 1.0f;
    const float ny = (screen.y / h) * 2.0f - 1.0f;
    return {cam.x + nx * halfW, cam.y + ny * halfH, cam.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 cam = gameObject()->transform().Position();
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    const float d = world.z - cam.z;
    float halfH = _orthographicSize;
    if (!_orthographic) halfH = d * std::tan(std::clamp(_fieldOfView, 1e-3f, 179.0f) * 0.5f * Mathf::DEG2RAD);
    const float halfW = halfH * Aspect();
    // In perspective a point level with the camera has no extent to divide by. Behind it halfH is
    // negative and x and y come out mirrored, so callers have to check the returned z.
    if (halfH == 0.0f || halfW == 0.0f) return {0.0f, 0.0f, d};
    const float nx = (world.x - cam.x) / halfW;
    const float ny = (world.y - cam.y) / halfH;
    // The distance goes out as z, which lets ScreenToWorldPoint undo the conversion.
    return {(nx + 1.0f) * 0.5f * w, (ny + 1.0f) * 0.5f * h, d};
}

void Camera::DumpState(nlohmann::json& out) const {
    out["orthographic"] = _orthographic;
    out["orthographicSize"] = _orthographicSize;
    out["fieldOfView"] = _fieldOfView;
    out["depth"] = _depth;
    out["aspect"] = Aspect();
}

} // namespace engine
