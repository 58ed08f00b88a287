#pragma once
// Draws a sprite at its object's placement. The world size is the sprite's art size at 100 art
// pixels per world unit times the transform's scale; the pivot is the centre; the z rotation
// turns it. Negative scale flips like flipX / flipY.
//
// Scene fields: sprite (name, "" draws nothing), color ("#ffffffff"), flipX, flipY,
// sortingLayerName, sortingOrder.
#include <nlohmann/json_fwd.hpp>

#include <string>

#include "engine/render/Renderable.h"

namespace engine {

struct SpriteInfo;

class SpriteRenderer : public Renderable {
public:
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string name);
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool v) { _flipX = v; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool v) { _flipY = v; }

    /// The sprite's size in world units at scale 1 ((0,0) with no sprite).
    Vector2 SpriteWorldSize() const;
    Bounds GetBounds() const override;
    void Collect(const CameraView& view, DrawList& list) const override;

    void Awake() override;
    void DumpState(nlohmann::json& out) const override;
    static void DeclareFields(FieldList<SpriteRenderer>& f);

private:
    const SpriteInfo* Info() const;

    std::string _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    mutable const SpriteInfo* _info = nullptr;
    mutable uint64_t _infoGeneration = 0;
};

} // namespace engine
