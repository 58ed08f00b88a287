#pragma once
// A picture in a widget's rectangle, named by its art file ("ButtonWide" for
// content/art/ButtonWide.svg), tinted by the widget colour. Simple sprites stretch; sliced
// sprites keep their borders (in picture pixels, which are UI units at pixel-perfect size) and
// stretch the middle. A draw region crops the rectangle (progress bars fill with it).
#include <string>
#include <vector>

#include "engine/ui/UIWidget.h"

namespace engine {

enum class UISpriteType { Simple, Sliced };

class UISprite : public UIWidget {
public:
    static void DeclareFields(FieldList<UISprite>& f);
    void Awake() override;

    const std::string& SpriteName() const { return _spriteName; }
    void SetSpriteName(std::string name) { _spriteName = std::move(name); }
    UISpriteType Type() const { return _type; }
    void SetType(UISpriteType type) { _type = type; }
    /// Borders left, bottom, right, top in picture pixels.
    void SetBorder(float left, float bottom, float right, float top) { _border = {left, bottom, right, top}; }
    /// The part of the rectangle drawn, as fractions (0, 0, 1, 1 is all of it).
    void SetDrawRegion(float x0, float y0, float x1, float y1) { _drawRegion = {x0, y0, x1, y1}; }

    /// Sets the size to the picture's size in pixels (no change for an unknown sprite, with a
    /// warning).
    void MakePixelPerfect() override;
    void Draw(UIBackend& backend, const UIBackend::Rect* clip) override;
    void DumpState(nlohmann::json& out) const override;

private:
    std::string _spriteName;
    UISpriteType _type = UISpriteType::Simple;
    std::vector<float> _border;  // empty or left, bottom, right, top
    std::vector<float> _drawRegion{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
