#pragma once
// Text placed in the world. The font's size (its em) is `characterSize` × `fontSize` / 100 world
// units (so font size 50 at character size 1 is half a unit, 50 screen pixels at 100 pixels per
// unit; a line is about 1.2 times that); the
// anchor says which point of the text block sits at the object's position. Text is rendered at
// the pixel size the camera needs, so it stays sharp on large screens.
//
// Scene fields: text, fontSize (50), characterSize (1), color, bold (false), anchor
// ("UpperLeft" ... "MiddleCenter" ... "LowerRight"), alignment ("Left" | "Center" | "Right"),
// sortingLayerName, sortingOrder.
#include <nlohmann/json_fwd.hpp>

#include <string>

#include "engine/render/Renderable.h"

namespace engine {

class TextMesh : public Renderable {
public:
    /// Content cap, in points: a larger size makes the font rasteriser work for minutes.
    static constexpr double MAX_FONT_SIZE = 1000;
    enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    enum class Alignment { Left, Center, Right };

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    float CharacterSize() const { return _characterSize; }
    void SetCharacterSize(float s) { _characterSize = s; }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    Anchor GetAnchor() const { return _anchor; }
    void SetAnchor(Anchor a) { _anchor = a; }
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment a) { _alignment = a; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }

    /// The font's em size in world units (at scale 1).
    float LineHeight() const { return _characterSize * static_cast<float>(_fontSize) / 100.0f; }
    Bounds GetBounds() const override;
    void Collect(const CameraView& view, DrawList& list) const override;

    void DumpState(nlohmann::json& out) const override;
    static void DeclareFields(FieldList<TextMesh>& f);

private:
    std::string _text;
    int _fontSize = 50;
    float _characterSize = 1.0f;
    Color _color = Color::White();
    bool _bold = false;
    Anchor _anchor = Anchor::UpperLeft;
    Alignment _alignment = Alignment::Left;
};

} // namespace engine
