#include "engine/render/Overlay.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {
Vector2 g_scale{1.0f, 1.0f};

Rect Scaled(const Rect& r) { return {r.x * g_scale.x, r.y * g_scale.y, r.width * g_scale.x, r.height * g_scale.y}; }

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
    style.fontSize = fontSize * g_scale.y;
    style.color = color;
    style.align = align;
    r->DrawText(text, {position.x * g_scale.x, position.y * g_scale.y}, style, nullptr);
}

void Overlay::SetScale(float sx, float sy) { g_scale = {sx, sy}; }

void Overlay::BeginPass() { g_scale = {1.0f, 1.0f}; }

} // namespace engine
