/*
 * Draws rectangles, sprites and labels through the active renderer after multiplying their
 * coordinates by a scale kept in a service's state. The scale is read at each call, so SetScale
 * affects later draws and not earlier ones. BeginPass has to run before a pass's draws, or they
 * would inherit the previous scale.
 */
#include "engine/render/Overlay.h"

#include "engine/core/Services.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {
struct OverlayState final : Service {
    Vector2 scale{1.0f, 1.0f};
};
Vector2& Scale() { return Services::Get<OverlayState>().scale; }

Rect Scaled(const Rect& r) { return {r.x * Scale().x, r.y * Scale().y, r.width * Scale().x, r.height * Scale().y}; }

Renderer* Drawing() {
    Renderer* r = Renderer::Active();
    return r && r->InFrame() ? r : nullptr;
}
} // namespace

void Overlay::DrawRect(const Rect& rect, Color tint) {
    if (Renderer* r = Drawing()) r->DrawRect(Scaled(rect), tint, 0.0f, nullptr);
}

void Overlay::DrawSprite(const std::string& sprite, const Rect& rect, Color tint) {
    if (Renderer* r = Drawing()) r->DrawSprite(SpriteLibrary::Find(sprite), Scaled(rect), 0.0f, tint, false, false, nullptr, nullptr);
}

void Overlay::DrawLabel(const std::string& text, Vector2 position, float fontSize, Color color, TextAlign align) {
    Renderer* r = Drawing();
    if (!r) return;
    TextStyle style;
    // Glyphs have one size, so only the vertical scale counts: size 20 at scale (2, 1.5) becomes
    // 30.
    style.fontSize = fontSize * Scale().y;
    style.color = color;
    style.align = align;
    r->DrawText(text, {position.x * Scale().x, position.y * Scale().y}, style, nullptr);
}

void Overlay::SetScale(float sx, float sy) { Scale() = {sx, sy}; }

void Overlay::BeginPass() { Scale() = {1.0f, 1.0f}; }

} // namespace engine
