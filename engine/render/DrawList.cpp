/*
 * Turns a camera into a fixed projection for the frame and gathers what it shows as sorted screen
 * items. Build empties the list, passes over renderables that are inactive, marked for destruction
 * or outside the culling mask, and lets the others add items through Collect before sorting.
 * Collect receives the same CameraView, whose ScaleAt and ToScreen convert world units to pixels.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"

namespace engine {

CameraView CameraView::Of(const Camera& camera, int screenWidth, int screenHeight) {
    CameraView v;
    v.camera = &camera;
    v.screenWidth = screenWidth;
    v.screenHeight = screenHeight;
    v.position = camera.gameObject()->transform().Position();
    v.orthographic = camera.Orthographic();
    v.nearPlane = camera.NearClipPlane();
    const float size = camera.OrthographicSize();
    // Half the height spans `size` units: 1080 pixels at size 5 give 108 pixels per unit. A size
    // of zero or less gives 0 instead of dividing by it.
    v.pixelsPerUnit = size > 0.0f ? static_cast<float>(screenHeight) * 0.5f / size : 0.0f;
    const float aspect = camera.Aspect();
    if (aspect > 0.0f) v.xStretch = static_cast<float>(screenWidth) / static_cast<float>(screenHeight) / aspect;
    // The clamp keeps the tangent finite and above zero.
    const float halfFov = std::clamp(camera.FieldOfView(), 1e-3f, 179.0f) * 0.5f * Mathf::DEG2RAD;
    v.focal = static_cast<float>(screenHeight) * 0.5f / std::tan(halfFov);
    return v;
}

float CameraView::ScaleAt(float z) const {
    if (orthographic) return pixelsPerUnit;
    const float d = z - position.z;
    // Testing against the near plane first also avoids dividing by a tiny distance.
    return d < nearPlane ? 0.0f : focal / d;
}

Vector2 CameraView::ToScreen(Vector3 world) const {
    const float s = ScaleAt(world.z);
    return {static_cast<float>(screenWidth) * 0.5f + (world.x - position.x) * s * xStretch,
            static_cast<float>(screenHeight) * 0.5f - (world.y - position.y) * s};
}

bool CameraView::Visible(Vector2 c, float r) const {
    return c.x + r >= 0.0f && c.y + r >= 0.0f && c.x - r <= static_cast<float>(screenWidth) &&
           c.y - r <= static_cast<float>(screenHeight);
}

void DrawList::Sort() {
    std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // std::sort is not stable, so equal layers and orders need these last two keys to keep a
        // fixed order.
        if (a.sequence != b.sequence) return a.sequence < b.sequence;
        return a.sub < b.sub;
    });
}

void DrawList::Build(const CameraView& view, const std::vector<Renderable*>& renderables) {
    _items.clear();
    const int mask = view.camera ? view.camera->CullingMask() : -1;
    for (const Renderable* r : renderables) {
        if (!r->IsActiveAndEnabled() || r->IsMarkedForDestroy()) continue;
        // Masking with 31 keeps the shift within an int; layer 5 tests bit value 32.
        if (!(mask & (1 << (r->gameObject()->Layer() & 31)))) continue;
        r->Collect(view, *this);
    }
    Sort();
}

float PlanarAngle(const Quaternion& q) {
    // Where the rotation takes the x axis, seen in the xy plane.
    const Vector3 x = q * Vector3{1, 0, 0};
    return std::atan2(x.y, x.x) * Mathf::RAD2DEG;
}

} // namespace engine
