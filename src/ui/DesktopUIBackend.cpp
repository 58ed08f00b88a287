/*
 * Translates the toolkit's drawing, measuring and input calls into calls on the renderer and the
 * input layer. Install registers the one backend and adds a render pass in which the toolkit draws
 * its widgets through it. DrawSprite and DrawText both flip their rectangles with ToRenderer, and
 * measuring shares StyleOf with drawing so that the measured text matches the drawn text.
 */
#include "src/ui/DesktopUIBackend.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"

namespace {
// The toolkit's rectangles have their origin at the bottom left with y up; the renderer's at
// the top left with y down.
engine::Rect ToRenderer(const engine::UIBackend::Rect& r) {
    const float h = static_cast<float>(engine::Screen::Height());
    // On a screen 1000 pixels high, a box at y = 100 with height 50 has its top edge 150 above the
    // bottom, so its new y is 850.
    return {r.x, h - (r.y + r.height), r.width, r.height};
}

engine::TextStyle StyleOf(const engine::UIBackend::TextDraw& d) {
    engine::TextStyle style;
    style.fontSize = d.size;
    style.color = d.color;
    // An empty font name counts as bold; otherwise the name must contain "Bold" in exactly this
    // case.
    style.bold = d.font.find("Bold") != std::string::npos || d.font.empty();
    style.align = d.align == engine::UIBackend::TextAlign::Left    ? engine::TextAlign::Left
                  : d.align == engine::UIBackend::TextAlign::Right ? engine::TextAlign::Right
                                                                   : engine::TextAlign::Center;
    style.valign = engine::TextVAlign::Top;
    if (d.effect == engine::UIBackend::TextEffect::Outline) {
        style.outline = d.effectColor;
        // Only the horizontal distance sets the outline's width, with a minimum of 1.
        style.outlineWidth = std::max(1.0f, d.effectDistance.x);
    } else if (d.effect == engine::UIBackend::TextEffect::Shadow) {
        style.shadow = d.effectColor;
        style.shadowOffset = {d.effectDistance.x, d.effectDistance.y};
    }
    style.maxWidth = d.wrap ? d.rect.width : 0.0f;
    // Extra spacing becomes a multiple of the font size: 5 at size 20 gives 1.25. The check avoids
    // dividing by a zero size.
    style.lineSpacing = d.size > 0.0f ? 1.0f + d.lineSpacing / d.size : 1.0f;
    return style;
}
} // namespace

void DesktopUIBackend::Install() {
    // The static object lives until the process ends, so the pointer handed to the toolkit stays
    // valid. The flag keeps a second call from adding the drawing pass again.
    static DesktopUIBackend backend;
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::UIBackend::Install(&backend);
    engine::UISystem::SetDrawnByRenderer(true);
    engine::Graphics::AddRenderPass(engine::Graphics::PASS_UI, [] { engine::UISystem::DrawAll(); });
}

engine::Vector2 DesktopUIBackend::ScreenSize() const {
    return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

bool DesktopUIBackend::SpriteSize(const std::string& sprite, engine::Vector2& pixels) const {
    pixels = engine::Graphics::SpriteSize(sprite);
    // A zero extent in either direction reports failure, but the caller's pixels have been
    // overwritten by then.
    return pixels.x > 0.0f && pixels.y > 0.0f;
}

engine::Vector2 DesktopUIBackend::MeasureText(const std::string& text, const std::string& font, float size,
                                              float wrapWidth) const {
    TextDraw d;
    d.text = text;
    d.font = font;
    d.size = size;
    // A width of zero or less turns wrapping off, and StyleOf then ignores the rectangle's width.
    d.wrap = wrapWidth > 0.0f;
    d.rect.width = wrapWidth;
    return engine::Graphics::MeasureText(text, StyleOf(d));
}

void DesktopUIBackend::DrawSprite(const SpriteDraw& d) {
    const engine::Rect dest = ToRenderer(d.rect);
    const engine::Rect clip = ToRenderer(d.clip);
    engine::SliceBorders slice;
    if (d.sliced) {
        // The toolkit gives the borders in screen pixels; the renderer wants art pixels and a scale.
        const float scale = std::max(0.01f, engine::UIRoot::PixelsPerUnit());
        slice = {d.borderLeft / scale, d.borderTop / scale, d.borderRight / scale, d.borderBottom / scale, scale};
    }
    // The angle changes sign because flipping the y axis reverses the direction of rotation. The
    // clip and slice pointers refer to locals, so they are valid only during this call.
    engine::Graphics::DrawSprite(d.sprite, dest, -d.rotation, d.color, d.clipped ? &clip : nullptr,
                                 d.sliced ? &slice : nullptr);
}

void DesktopUIBackend::DrawText(const TextDraw& d) {
    const engine::Rect box = ToRenderer(d.rect);
    const engine::Rect clip = ToRenderer(d.clip);
    const engine::TextStyle style = StyleOf(d);
    // The renderer is given a point rather than a box, so x must match the alignment: a box at 100
    // with width 200 gives 100, 200 or 300 for left, centre or right.
    float x = box.x;
    if (style.align == engine::TextAlign::Center) x = box.x + box.width * 0.5f;
    if (style.align == engine::TextAlign::Right) x = box.XMax();
    engine::Graphics::DrawText(d.text, {x, box.y}, style, d.clipped ? &clip : nullptr);
}

engine::UIBackend::InputState DesktopUIBackend::PollInput() {
    InputState state;
    for (const engine::Touch& t : engine::Input::Touches()) {
        // An ended touch is still passed on, with its last value false.
        state.touches.push_back({t.fingerId, t.position, t.phase != engine::TouchPhase::Ended});
    }
    const engine::Vector3 mouse = engine::Input::MousePosition();
    state.mousePresent = true;
    state.mousePosition = {mouse.x, mouse.y};
    return state;
}
