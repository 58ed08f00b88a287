#pragma once
// A rectangle of the UI: size in UI units, a pivot (the point of the rectangle that sits at the
// object's position), a depth (order inside its panel), a colour and alpha. Its final alpha is
// its own times that of the widgets above it and of its panel chain. Labels and sprites derive
// from it; a plain widget draws nothing and groups (for alpha, anchors and hit areas).
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIBackend.h"

namespace engine {

template <class C>
class FieldList;
class UIPanel;

enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The pivot as a fraction of the rectangle from its bottom-left corner: TopLeft is (0, 1).
Vector2 PivotFraction(UIPivot pivot);
/// Names for scene files, shared by everything that takes a pivot or a side.
const std::vector<std::pair<std::string, int>>& PivotNames();

class UIWidget : public Component {
public:
    /// The largest width or height content may give a widget, in UI units (the screen is 640 wide).
    static constexpr double MAX_SIZE = 1e5;
    static void DeclareFields(FieldList<UIWidget>& f);
    /// The widget fields, for the field lists of derived types.
    template <class C>
    static void DeclareWidgetFields(FieldList<C>& f) {
        f.Add("width", static_cast<int C::*>(&UIWidget::_width)).Range(0, MAX_SIZE)
            .Add("height", static_cast<int C::*>(&UIWidget::_height)).Range(0, MAX_SIZE)
            .AddEnum("pivot", static_cast<UIPivot C::*>(&UIWidget::_pivot), PivotNames())
            .Add("depth", static_cast<int C::*>(&UIWidget::_depth))
            .Add("color", static_cast<Color C::*>(&UIWidget::_color))
            .Add("alpha", static_cast<float C::*>(&UIWidget::_sceneAlpha));
    }
    void Awake() override;

    int Width() const { return _width; }
    int Height() const { return _height; }
    void SetWidth(int width);
    void SetHeight(int height);
    void SetDimensions(int width, int height);
    UIPivot Pivot() const { return _pivot; }
    /// Changes the pivot; the rectangle stays where it is on screen (the object moves).
    void SetPivot(UIPivot pivot);
    int Depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = Mathf::Clamp01(alpha); }

    /// Own alpha times the alphas of the widgets above it and of its panels.
    float FinalAlpha() const;
    /// The colour it is drawn with (final alpha in a).
    Color FinalColor() const;
    /// Enabled, on an active object, and not fully transparent.
    bool IsVisible() const;
    UIPanel* Panel() const;
    /// Touch order: panel depth × 1000 + depth.
    int RaycastDepth() const;

    /// Corners in local units: bottom-left and top-right.
    Vector2 LocalMin() const;
    Vector2 LocalMax() const;
    /// World corners: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector3, 4> WorldCorners() const;
    /// The rectangle on screen in pixels, with the rotation of the object about its centre.
    UIBackend::Rect ScreenRect(float& rotationDegrees) const;

    /// Resizes to the natural size of the content (a sprite's picture, a label's text).
    virtual void MakePixelPerfect() {}
    /// Issues this widget's drawing; `clip` is set when a panel clips it.
    virtual void Draw(UIBackend& backend, const UIBackend::Rect* clip) {}

    void DumpState(nlohmann::json& out) const override;

protected:
    int _width = 100;
    int _height = 100;
    UIPivot _pivot = UIPivot::Center;
    int _depth = 0;
    Color _color;
    float _sceneAlpha = -1.0f;  // "alpha" in scene files: applied to the colour when created
};

} // namespace engine
