#pragma once
// The immediate-mode overlay, for Component::OnOverlay: drawn over everything, after the
// cameras and the UI, in screen pixels (origin top-left, y down). A scale set here (for
// overlays laid out on a reference screen) applies to the rest of this frame's overlay pass.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Graphics.h"
#include "engine/render/Rect.h"

namespace engine {

class Overlay {
public:
    /// A filled rectangle, e.g. a fade over the whole screen.
    static void DrawRect(const Rect& rect, Color tint);
    /// The named sprite stretched over `rect`.
    static void DrawSprite(const std::string& sprite, const Rect& rect, Color tint = Color::White());
    /// A label whose top-left corner is at `position`.
    static void DrawLabel(const std::string& text, Vector2 position, float fontSize, Color color,
                          TextAlign align = TextAlign::Left);
    /// Multiplies overlay coordinates by (sx, sy); reset to 1 at the start of every overlay pass.
    static void SetScale(float sx, float sy);

    // Renderer side.
    static void BeginPass();
};

} // namespace engine
