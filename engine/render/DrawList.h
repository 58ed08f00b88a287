#pragma once
// What one camera draws this frame, in screen pixels (y down), sorted into drawing order:
// sorting layer, order in layer, then creation order (and the item's place within its
// component, e.g. particle order).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class Renderable;
class TextMesh;
struct SpriteInfo;

/// A camera's projection for this frame.
struct CameraView {
    const Camera* camera = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
    Vector3 position;
    bool orthographic = true;
    float pixelsPerUnit = 100.0f;  // orthographic: at every depth
    float focal = 0.0f;            // perspective: screen pixels per unit at distance 1
    float nearPlane = 0.3f;
    float xStretch = 1.0f;         // screen aspect ÷ camera aspect (1 unless the aspect is set)

    static CameraView Of(const Camera& camera, int screenWidth, int screenHeight);
    /// Screen pixels per world unit at world depth z (0 when behind the near plane).
    float ScaleAt(float z) const;
    /// Screen pixels, y down from the top-left.
    Vector2 ToScreen(Vector3 world) const;
    /// Whether a circle of `radius` pixels around `center` touches the screen.
    bool Visible(Vector2 center, float radius) const;
};

struct DrawItem {
    enum class Kind : uint8_t { Sprite, Rect, Text };
    Kind kind = Kind::Sprite;
    bool flipX = false;
    bool flipY = false;
    int layer = 0;
    int order = 0;
    uint64_t sequence = 0;
    uint32_t sub = 0;
    Vector2 center;       // screen pixels; for text, the anchor point
    float width = 0.0f;   // screen pixels; for text, the line height
    float height = 0.0f;
    float rotation = 0.0f;  // degrees clockwise on screen
    Color color;
    const SpriteInfo* sprite = nullptr;
    const TextMesh* text = nullptr;
};

class DrawList {
public:
    void Clear() { _items.clear(); }
    void Add(const DrawItem& item) { _items.push_back(item); }
    void Sort();
    const std::vector<DrawItem>& Items() const { return _items; }

    /// Clears, collects every active renderable in the camera's culling mask, and sorts.
    void Build(const CameraView& view, const std::vector<Renderable*>& renderables);

private:
    std::vector<DrawItem> _items;
};

/// The z angle in degrees (counter-clockwise in the world) of a rotation.
float PlanarAngle(const Quaternion& q);

} // namespace engine
