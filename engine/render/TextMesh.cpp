/*
 * Puts a text block into the frame as one draw item. DeclareFields binds the scene data, Collect
 * turns transform and font size into screen pixels for a camera, and GetBounds measures the text
 * in world units. Both build on LineHeight, so a size change reaches picture and bounds together.
 */
#include "engine/render/TextMesh.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"

namespace engine {

WIGDROP_COMPONENT(TextMesh);

// The anchor numbers must keep the enum's order, because GetBounds takes column and row out of
// them by arithmetic.
void TextMesh::DeclareFields(FieldList<TextMesh>& f) {
    f.Add("text", &TextMesh::_text)
        .Add("fontSize", &TextMesh::_fontSize).Range(0, MAX_FONT_SIZE)
        .Add("characterSize", &TextMesh::_characterSize).Range(0, 1e3)
        .Add("color", &TextMesh::_color)
        .Add("bold", &TextMesh::_bold)
        .AddEnum("anchor", &TextMesh::_anchor,
                 {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
                  {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}})
        .AddEnum("alignment", &TextMesh::_alignment, {{"Left", 0}, {"Center", 1}, {"Right", 2}});
    DeclareSortingFields(f);
}

Bounds TextMesh::GetBounds() const {
    const Transform& t = gameObject()->transform();
    const Vector3 s = t.LossyScale();
    const float lineWorld = LineHeight() * std::fabs(s.y);
    // Measured at 100 px per world unit; the font scales linearly.
    TextStyle style;
    style.fontSize = std::max(1.0f, lineWorld * 100.0f);
    style.bold = _bold;
    const Vector2 px = Graphics::MeasureText(_text, style);
    // The font was sized by the vertical scale, so the width gets the x to y ratio on top: scale
    // (2, 1) doubles it. The floor avoids dividing by zero.
    const Vector2 size{px.x / 100.0f * std::fabs(s.x) / std::max(1e-6f, std::fabs(s.y)), px.y / 100.0f};
    // MiddleRight is 5: column 2 gives fx 1, row 1 gives fy 0.5, so the centre lies half a width
    // left of the position and level with it.
    const int a = static_cast<int>(_anchor);
    const float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;  // 0 left/upper, 1 right/lower
    const Vector3 p = t.Position();
    return {{p.x + size.x * (0.5f - fx), p.y - size.y * (0.5f - fy), p.z}, {size.x, size.y, 0.0f}};
}

void TextMesh::Collect(const CameraView& view, DrawList& list) const {
    if (_text.empty() || _color.a <= 0.0f || _fontSize <= 0) return;
    const Transform& t = gameObject()->transform();
    const Vector3 p = t.Position();
    const float scale = view.ScaleAt(p.z);
    if (scale <= 0.0f) return;
    const Vector3 s = t.LossyScale();
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    // Borrowed pointer: this component must outlive the list's use of the item.
    item.text = this;
    item.center = view.ToScreen(p);
    item.height = LineHeight() * std::fabs(s.y) * scale;
    item.width = item.height * (std::fabs(s.x) / std::max(1e-6f, std::fabs(s.y))) * view.xStretch;
    if (item.height < 1.0f) return;
    item.rotation = -PlanarAngle(t.Rotation());
    item.color = _color;
    item.layer = SortingLayerIndex();
    item.order = _sortingOrder;
    item.sequence = Sequence();
    list.Add(item);
}

void TextMesh::DumpState(nlohmann::json& out) const {
    out["text"] = _text;
    out["fontSize"] = _fontSize;
}

} // namespace engine
