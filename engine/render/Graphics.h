#pragma once
// Immediate-mode drawing in screen pixels (origin top-left, y down), for the UI toolkit and the
// overlay pass. Calls are honoured only while a frame is being drawn: inside a render pass
// added with AddRenderPass, or inside Component::OnOverlay. Elsewhere they do nothing.
//
// A frame is drawn in this order:
//   1. every enabled camera by depth (its sprites, particles and text, sorted)
//   2. render passes by ascending priority (the UI toolkit uses PASS_UI)
//   3. the overlay pass (Component::OnOverlay of every active component)
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

/// Nine-slice borders in the sprite's art pixels (100 per world unit). The corners keep their
/// size (times `scale` screen pixels per art pixel), the edges stretch one way, the centre both.
struct SliceBorders {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float scale = 1.0f;
};

struct TextStyle {
    float fontSize = 24.0f;  // the font's em in pixels (a line is about 1.2 times that)
    Color color = Color::White();
    bool bold = false;
    TextAlign align = TextAlign::Left;       // where `position.x` is: left edge, centre, right edge
    TextVAlign valign = TextVAlign::Top;     // where `position.y` is: top, middle, bottom of the block
    std::optional<Color> outline;            // drawn `outlineWidth` pixels around the glyphs
    float outlineWidth = 2.0f;
    std::optional<Color> shadow;             // drawn once at `shadowOffset` under the text
    Vector2 shadowOffset{2.0f, 2.0f};
    float maxWidth = 0.0f;                   // > 0: wrap lines at spaces (or between CJK glyphs)
    float lineSpacing = 1.0f;                // times the font's line height
};

class Graphics {
public:
    static constexpr int PASS_UI = 100;

    /// Draws the named sprite stretched over `dest`, turned by `rotationDeg` (clockwise on screen)
    /// about the rectangle's centre, tinted, optionally clipped and nine-sliced (nine-slicing
    /// ignores the rotation). A negative width or height mirrors the sprite across that axis
    /// (the rectangle then extends left of / above x, y). A missing sprite draws the placeholder.
    static void DrawSprite(const std::string& sprite, const Rect& dest, float rotationDeg = 0.0f,
                           Color tint = Color::White(), const Rect* clip = nullptr,
                           const SliceBorders* slice = nullptr);
    /// A filled rectangle (alpha-blended).
    static void DrawRect(const Rect& rect, Color color, const Rect* clip = nullptr);
    /// A line `width` pixels wide (alpha-blended; the clip stack applies).
    static void DrawLine(Vector2 from, Vector2 to, Color color, float width = 1.0f);
    /// Draws text; `position` is placed by the style's alignment. Returns the block's rectangle.
    static Rect DrawText(const std::string& text, Vector2 position, const TextStyle& style, const Rect* clip = nullptr);
    /// The size in pixels the text would take (wrapping included); works outside frames too.
    static Vector2 MeasureText(const std::string& text, const TextStyle& style);
    /// Clipping that applies to every draw until popped; nested clips intersect.
    static void PushClip(const Rect& rect);
    static void PopClip();

    /// Screen pixels a sprite covers at one screen pixel per art pixel ((0,0) when missing).
    static Vector2 SpriteSize(const std::string& sprite);

    /// Adds a pass drawn after the cameras and before the overlay; returns its id. `hidden`, if
    /// given, draws what the pass holds hidden (a panel shown later) the way it would show now:
    /// its draws only have the art made ahead, so that it is ready when it shows.
    using Pass = std::function<void()>;
    static uint64_t AddRenderPass(int priority, Pass pass, Pass hidden = {});
    static void RemoveRenderPass(uint64_t id);

    /// True while a frame is being drawn.
    static bool InFrame();

private:
    friend class Renderer;
    static void RunPasses(bool hidden = false);
};

} // namespace engine
