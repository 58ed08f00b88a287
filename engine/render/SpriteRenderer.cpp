/*
 * Resolves a sprite name to its art entry and turns it, with the colour, flips and the object's
 * transform, into at most one draw item per Collect call. Size, bounds and drawing all fetch the
 * entry through Info(), which looks it up again after the library has been cleared. Collect gives
 * up early on anything that would not show, and only then fills in the rest of the item.
 */
#include "engine/render/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

WIGDROP_COMPONENT(SpriteRenderer);

void SpriteRenderer::DeclareFields(FieldList<SpriteRenderer>& f) {
    f.Add("sprite", &SpriteRenderer::_sprite)
        .Add("color", &SpriteRenderer::_color)
        .Add("flipX", &SpriteRenderer::_flipX)
        .Add("flipY", &SpriteRenderer::_flipY);
    DeclareSortingFields(f);
}

void SpriteRenderer::SetSprite(std::string name) {
    if (name == _sprite) return;
    _sprite = std::move(name);
    // The generation has not changed, so without this reset Info() would keep returning the old
    // name's entry.
    _info = nullptr;
    // Resolve now so that a missing name is reported where it is set, window or not.
    if (!_sprite.empty()) Info();
}

void SpriteRenderer::Awake() {
    if (!_sprite.empty()) Info();
}

const SpriteInfo* SpriteRenderer::Info() const {
    if (_sprite.empty()) return nullptr;
    // Clear ends the life of every entry and bumps the generation, so on a mismatch the cached
    // pointer must not be read.
    if (!_info || _infoGeneration != SpriteLibrary::Generation()) {
        _info = SpriteLibrary::Find(_sprite);
        _infoGeneration = SpriteLibrary::Generation();
    }
    return _info;
}

Vector2 SpriteRenderer::SpriteWorldSize() const {
    const SpriteInfo* info = Info();
    return info ? info->WorldSize() : Vector2{};
}

Bounds SpriteRenderer::GetBounds() const {
    const Transform& t = gameObject()->transform();
    const Vector3 s = t.LossyScale();
    const Vector2 size = SpriteWorldSize();
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    const float a = PlanarAngle(t.Rotation()) * Mathf::DEG2RAD;
    const float c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
    // The upright box around the turned rectangle: 2 by 1 units becomes 1 by 2 at 90 degrees.
    return {t.Position(), {w * c + h * sn, w * sn + h * c, 0.0f}};
}

void SpriteRenderer::Collect(const CameraView& view, DrawList& list) const {
    const SpriteInfo* info = Info();
    if (!info || _color.a <= 0.0f) return;
    const Transform& t = gameObject()->transform();
    const Vector3 p = t.Position();
    const float scale = view.ScaleAt(p.z);
    if (scale <= 0.0f) return;
    const Vector3 s = t.LossyScale();
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    item.sprite = info;
    item.center = view.ToScreen(p);
    item.width = info->artWidth / SpriteLibrary::ART_PIXELS_PER_UNIT * std::fabs(s.x) * scale * view.xStretch;
    item.height = info->artHeight / SpriteLibrary::ART_PIXELS_PER_UNIT * std::fabs(s.y) * scale;
    if (item.width < 0.01f || item.height < 0.01f) return;
    // Half of width plus height is at least half the diagonal, so it covers every rotation: 30 by
    // 40 gives 35 against 25.
    if (!view.Visible(item.center, 0.5f * (item.width + item.height))) return;
    item.rotation = -PlanarAngle(t.Rotation());
    // The sizes above use the absolute scale, so its sign counts only here; a negative scale and a
    // set flip cancel out.
    item.flipX = _flipX != (s.x < 0.0f);
    item.flipY = _flipY != (s.y < 0.0f);
    item.color = _color;
    item.layer = SortingLayerIndex();
    item.order = _sortingOrder;
    item.sequence = Sequence();
    list.Add(item);
}

void SpriteRenderer::DumpState(nlohmann::json& out) const {
    out["sprite"] = _sprite;
    out["color"] = {_color.r, _color.g, _color.b, _color.a};
    out["sortingLayerName"] = _sortingLayerName;
    out["sortingOrder"] = _sortingOrder;
    const Bounds b = GetBounds();
    out["bounds"] = {{"center", {b.center.x, b.center.y}}, {"size", {b.size.x, b.size.y}}};
}

} // namespace engine
