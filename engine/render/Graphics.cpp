/*
 * Forwards immediate-mode draws to the active renderer, which Drawing() hands out only while it is
 * inside a frame; otherwise the draw and clip calls leave the screen alone. Measuring text,
 * looking up sprite sizes and registering passes go to the font library, the sprite library and a
 * service's state, so they need no frame. Passes sit in one list kept in ascending priority, and
 * RunPasses walks it from front to back.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {
struct PassEntry {
    uint64_t id;
    int priority;
    Graphics::Pass pass;
    Graphics::Pass hidden;
};
// Ids count up from 1 and are not handed out again, so a stale id can't remove a newer pass and 0
// matches none.
struct PassState final : Service {
    std::vector<PassEntry> passes;
    uint64_t nextPassId = 1;
};
PassState& ThePasses() { return Services::Get<PassState>(); }
std::vector<PassEntry>& Passes() { return ThePasses().passes; }

Renderer* Drawing() {
    Renderer* r = Renderer::Active();
    return r && r->InFrame() ? r : nullptr;
}
} // namespace

void Graphics::DrawSprite(const std::string& sprite, const Rect& dest, float rotationDeg, Color tint, const Rect* clip,
                          const SliceBorders* slice) {
    Renderer* r = Drawing();
    if (!r) return;
    Rect d = dest;
    const bool flipX = d.width < 0.0f, flipY = d.height < 0.0f;
    // The edge moves before the sign changes: x 100 with width -40 becomes x 60 with width 40,
    // mirrored. In the other order x would end up at 140.
    if (flipX) {
        d.x += d.width;
        d.width = -d.width;
    }
    if (flipY) {
        d.y += d.height;
        d.height = -d.height;
    }
    r->DrawSprite(SpriteLibrary::Find(sprite), d, rotationDeg, tint, flipX, flipY, clip, slice);
}

void Graphics::DrawRect(const Rect& rect, Color color, const Rect* clip) {
    if (Renderer* r = Drawing()) r->DrawRect(rect, color, 0.0f, clip);
}

void Graphics::DrawLine(Vector2 from, Vector2 to, Color color, float width) {
    if (Renderer* r = Drawing()) r->DrawLine(from, to, color, width);
}

Rect Graphics::DrawText(const std::string& text, Vector2 position, const TextStyle& style, const Rect* clip) {
    if (Renderer* r = Drawing()) return r->DrawText(text, position, style, clip);
    const Vector2 size = MeasureText(text, style);
    return {position.x, position.y, size.x, size.y};
}

Vector2 Graphics::MeasureText(const std::string& text, const TextStyle& style) {
    // Rounds to whole pixels and never below 1, so 23.5 measures as 24 and 0.3 as 1.
    const int px = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    return FontLibrary::Instance().Measure(text, px, style.bold, style.maxWidth, style.lineSpacing);
}

void Graphics::PushClip(const Rect& rect) {
    if (Renderer* r = Drawing()) r->PushClip(rect);
}

void Graphics::PopClip() {
    if (Renderer* r = Drawing()) r->PopClip();
}

Vector2 Graphics::SpriteSize(const std::string& sprite) {
    const SpriteInfo* info = SpriteLibrary::Find(sprite);
    if (info->missing) return {};
    return {info->artWidth, info->artHeight};
}

uint64_t Graphics::AddRenderPass(int priority, Pass pass, Pass hidden) {
    const uint64_t id = ThePasses().nextPassId++;
    auto& passes = Passes();
    passes.push_back({id, priority, std::move(pass), std::move(hidden)});
    // The stable sort keeps passes of equal priority in the order they were added.
    std::stable_sort(passes.begin(), passes.end(), [](const PassEntry& a, const PassEntry& b) { return a.priority < b.priority; });
    return id;
}

void Graphics::RemoveRenderPass(uint64_t id) {
    auto& passes = Passes();
    passes.erase(std::remove_if(passes.begin(), passes.end(), [id](const PassEntry& p) { return p.id == id; }), passes.end());
}

bool Graphics::InFrame() { return Drawing() != nullptr; }

void Graphics::RunPasses(bool hidden) {
    // A pass may add or remove passes while it runs; work on a copy.
    const std::vector<PassEntry> passes = Passes();
    // Because of the copy, a pass removed by an earlier one still runs this time, and one added
    // now waits for the next run.
    for (const PassEntry& p : passes) {
        const Pass& run = hidden ? p.hidden : p.pass;
        // Calling an empty function would throw, and most likely only `hidden` is left empty, as
        // it is optional.
        if (!run) continue;
        // Caught per pass, so one failure is logged and the later passes still run.
        try {
            run();
        } catch (const std::exception& e) {
            Log::Error(std::string("render pass failed: ") + e.what());
        } catch (...) {
            Log::Error("render pass failed: unknown exception");
        }
    }
}

} // namespace engine
