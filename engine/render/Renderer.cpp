#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/FrameStats.h"
#include <nlohmann/json.hpp>

#include "engine/content/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Overlay.h"
#include "engine/render/RasterWorkers.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SvgDocument.h"
#include "engine/render/SvgRasterizer.h"  // RasterImage; Rasterize only in builds with SVG
#include "engine/render/TextMesh.h"
#include "engine/render/Window.h"

namespace engine {
namespace {
Renderer* g_active = nullptr;
constexpr int64_t EVICT_AFTER_FRAMES = 300;
// Spare textures: from this size, at most this many, for at most this many frames.
constexpr int64_t SPARE_LEAST_BYTES = 4 * 1024 * 1024;
constexpr size_t MAX_SPARES = 2;
constexpr int64_t SPARE_FRAMES = 120;
constexpr int MAX_TEXTURE_EDGE = 4096;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

std::string BakedFile(const std::string& base, float density) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "@%gx.png", static_cast<double>(density));
    return base + suffix;
}

} // namespace

struct Renderer::PendingArt {
    std::string name;  // the sprite's, for messages
    std::shared_ptr<RasterImage> image;
    // The picture's pixels are allocated by the first band to run, off the main thread (each band
    // clears its own rows as it draws them).
    std::shared_ptr<std::once_flag> allocated = std::make_shared<std::once_flag>();
    // Art made ahead goes into its texture a few rows a frame once it is ready.
    SDL_Texture* texture = nullptr;
    int uploadedRows = 0;
    std::vector<std::future<std::string>> bands;  // each fills rows of the image
    int fullWidth = 0, fullHeight = 0;            // the image is `part` of a picture this big (0: all of it)
    SDL_Rect part{0, 0, 0, 0};
    int64_t wanted = 0;                           // the last frame that asked for it
    bool ahead = false;                           // asked for before anything drew it
    // Set when nobody wants it any more: bands not started yet are skipped.
    std::shared_ptr<std::atomic<bool>> dropped = std::make_shared<std::atomic<bool>>(false);
    // Set by a band that has a pixel not fully opaque.
    std::shared_ptr<std::atomic<bool>> translucent = std::make_shared<std::atomic<bool>>(false);
    // Set by a band with two different pixels, or two bands of different colours: a picture of
    // one colour (a dim) is kept as a few pixels, stretched the same.
    std::shared_ptr<std::atomic<bool>> varied = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<uint32_t>> colour = std::make_shared<std::atomic<uint32_t>>(0);
    std::shared_ptr<std::atomic<bool>> colourSet = std::make_shared<std::atomic<bool>>(false);
    bool large = false;  // a picture drawn over much of the screen (never in nine pieces)
    ~PendingArt() {
        dropped->store(true);
        if (texture) SDL_DestroyTexture(texture);
    }
    bool Ready() const {
        for (const auto& band : bands) {
            if (band.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        }
        return true;
    }
};

Renderer::Renderer(Window& window) : _window(window), _generation(window.Generation()) { g_active = this; }

Renderer::~Renderer() {
    FreeEarlyTexts();
    _workers.reset();
    _pending.clear();
    FlushCaches();
    if (g_active == this) g_active = nullptr;
}

Renderer* Renderer::Active() { return g_active; }

void Renderer::FlushCaches() {
    for (auto& [key, t] : _textures) SDL_DestroyTexture(t.texture);
    _textures.clear();
    for (const SpareTexture& spare : _spares) SDL_DestroyTexture(spare.texture);
    _spares.clear();
    for (auto& [key, t] : _texts) {
        if (t.fill) SDL_DestroyTexture(t.fill);
        if (t.outline) SDL_DestroyTexture(t.outline);
    }
    _texts.clear();
    if (_placeholder.texture) SDL_DestroyTexture(_placeholder.texture);
    _placeholder = {};
    if (_white) SDL_DestroyTexture(_white);
    _white = nullptr;
}

SDL_Texture* Renderer::NewTexture(int width, int height) {
    for (auto it = _spares.begin(); it != _spares.end(); ++it) {
        if (it->width == width && it->height == height) {
            SDL_Texture* texture = it->texture;
            _spares.erase(it);
            return texture;  // every row of it is uploaded again
        }
    }
    if (static_cast<int64_t>(width) * height * 4 >= SPARE_LEAST_BYTES)
        FrameStats::Note("texture " + std::to_string(width) + "x" + std::to_string(height));
    return SDL_CreateTexture(_window.Sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
}

void Renderer::Retire(SDL_Texture* texture) {
    if (!texture) return;
    int width = 0, height = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 || static_cast<int64_t>(width) * height * 4 < SPARE_LEAST_BYTES) {
        SDL_DestroyTexture(texture);
        return;
    }
    if (_spares.size() >= MAX_SPARES) {
        SDL_DestroyTexture(_spares.front().texture);
        _spares.erase(_spares.begin());
    }
    _spares.push_back({texture, width, height, _frameStamp});
}

void Renderer::EvictUnused() {
    // A large picture (a background) left behind by another size of the same art that is drawn
    // now (a zoom passing size steps) goes at once: each is megabytes at a phone's size.
    std::vector<uint64_t> drawnNow;
    for (const auto& [key, t] : _textures) {
        if (t.lastUsed == _frameStamp) drawnNow.push_back(key >> 32);
    }
    const auto superseded = [&](uint64_t key, const Texture& t) {
        return (key & LARGE_KEY) && !t.ahead && _frameStamp - t.lastUsed > 2 &&
               std::find(drawnNow.begin(), drawnNow.end(), key >> 32) != drawnNow.end();
    };
    for (auto it = _textures.begin(); it != _textures.end();) {
        // Art made ahead waits for its screen (it goes with the scene if that never comes).
        if ((_frameStamp - it->second.lastUsed > EVICT_AFTER_FRAMES && !it->second.ahead) || superseded(it->first, it->second)) {
            Retire(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _spares.begin(); it != _spares.end();) {
        if (_frameStamp - it->since > SPARE_FRAMES) {
            SDL_DestroyTexture(it->texture);
            it = _spares.erase(it);
        } else {
            ++it;
        }
    }
    // Text changes often (counters); keep only what was drawn recently.
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frameStamp - it->second.lastUsed > 2) {
            if (it->second.fill) SDL_DestroyTexture(it->second.fill);
            if (it->second.outline) SDL_DestroyTexture(it->second.outline);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

const Renderer::Texture& Renderer::Placeholder() {
    if (!_placeholder.texture && _window.Sdl()) {
        // Magenta and black squares: impossible to mistake for art.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) {
            for (int y = 0; y < 8; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < 8; ++x) row[x] = ((x / 2 + y / 2) % 2) ? 0xFF000000u : 0xFFFF00FFu;
            }
            _placeholder.texture = SDL_CreateTextureFromSurface(_window.Sdl(), s);
            SDL_FreeSurface(s);
        }
        if (_placeholder.texture) {
            SDL_SetTextureScaleMode(_placeholder.texture, SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(_placeholder.texture, SDL_BLENDMODE_BLEND);
        }
        _placeholder.width = _placeholder.height = 8;
    }
    return _placeholder;
}

SDL_Texture* Renderer::White() {
    if (!_white && _window.Sdl()) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) {
            SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
            _white = SDL_CreateTextureFromSurface(_window.Sdl(), s);
            SDL_FreeSurface(s);
        }
        if (_white) {
            SDL_SetTextureScaleMode(_white, SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(_white, SDL_BLENDMODE_BLEND);
        }
    }
    return _white;
}

size_t Renderer::TextureBytes() const {
    size_t bytes = 0;
    for (const auto& [key, t] : _textures) bytes += static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
    return bytes;
}

bool Renderer::PendingArtDone() const {
    for (const auto& [key, art] : _pending) {
        if (!art->Ready()) return false;
    }
    return true;
}

const Renderer::Texture* Renderer::AnySizeOf(const SpriteInfo* sprite) {
    Texture* best = nullptr;
    for (auto& [key, t] : _textures) {
        if ((key >> 32) == sprite->id && (!best || t.MadeWidth() > best->MadeWidth())) best = &t;
    }
    // Art made ahead at the size it had while hidden (a result screen's background before its
    // scaling settles) stands in, if larger, until the size shown is made.
    for (auto& [key, art] : _pending) {
        if ((key >> 32) != sprite->id || !art->ahead || !art->Ready()) continue;
        const int made = art->fullWidth ? art->fullWidth : art->part.w;
        if (best && made <= best->MadeWidth()) continue;
        const uint64_t madeKey = key;
        if (Upload(madeKey, *art)) best = &_textures[madeKey];
        break;  // `art` is gone
    }
    if (best) {
        best->ahead = false;  // shown now: an ordinary texture from here on
        best->lastUsed = _frameStamp;
    }
    return best;
}

bool Renderer::UploadRows(PendingArt& art, int rows, std::string& error) {
#ifndef WIGDROP_BAKED_ART
    const RasterImage& image = *art.image;
    // (A part of a picture is never shrunk: what lies beyond it may not be of that colour.)
    if (!art.texture && art.large && art.fullWidth == 0 && !art.varied->load() && image.width * image.height > UNIFORM_EDGE * UNIFORM_EDGE) {
        auto few = std::make_shared<RasterImage>();
        few->width = few->height = UNIFORM_EDGE;
        few->rgba.resize(static_cast<size_t>(UNIFORM_EDGE) * UNIFORM_EDGE * 4);
        const uint32_t c = art.colour->load();
        for (size_t i = 0; i < few->rgba.size(); i += 4) std::memcpy(few->rgba.data() + i, &c, 4);
        art.image = std::move(few);
        art.fullWidth = art.fullHeight = 0;
        art.part = SDL_Rect{0, 0, UNIFORM_EDGE, UNIFORM_EDGE};
        return UploadRows(art, rows, error);
    }
    if (!art.texture) {
        art.texture = NewTexture(image.width, image.height);
        art.uploadedRows = 0;
        if (!art.texture) {
            error = SDL_GetError();
            return false;
        }
    }
    const int first = art.uploadedRows, end = std::min(image.height, first + std::max(1, rows));
    if (first < end) {
        // In the picture's own layout, which the GL renderers take as it is (no conversion pass).
        const SDL_Rect band{0, first, image.width, end - first};
        if (SDL_UpdateTexture(art.texture, &band, image.rgba.data() + static_cast<size_t>(first) * image.width * 4, image.width * 4) != 0) {
            error = SDL_GetError();
            return false;
        }
        art.uploadedRows = end;
    }
    return art.uploadedRows >= image.height;
#else
    (void)art;
    (void)rows;
    error = "no SVG art in this build";
    return false;
#endif
}

const Renderer::Texture* Renderer::Upload(uint64_t key, PendingArt& art) {
    std::string error;
    for (auto& band : art.bands) {
        std::string why = band.get();
        if (error.empty()) error = std::move(why);
    }
    Texture t;
    if (art.uploadedRows < art.image->height)
        FrameStats::Note("upload " + art.name + " " + std::to_string(art.image->width) + "x" + std::to_string(art.image->height));
    if (error.empty() && UploadRows(art, art.image->height, error)) {
        t.texture = art.texture;
        art.texture = nullptr;
        t.width = art.image->width;
        t.height = art.image->height;
    }
    t.opaque = !art.translucent->load();
    t.fullWidth = art.fullWidth;
    t.fullHeight = art.fullHeight;
    t.part = art.part;
    const std::string name = art.name;
    std::shared_ptr<RasterImage> image = std::move(art.image);
    _pending.erase(key);  // `art` and any texture it was filling with it
    if (!t.texture) {
        _reportedBroken.push_back(static_cast<uint32_t>(key >> 32));
#ifndef WIGDROP_BAKED_ART
        // Without the SVG renderer no SVG art can be drawn: said once for the run, not for each.
        std::string why;
        if (!SvgDocument::CanRasterize(&why)) {
            if (!_toldNoSvg) Log::Error("SVG art cannot be drawn: " + why + "; every SVG sprite shows the placeholder");
            _toldNoSvg = true;
            return nullptr;
        }
#endif
        Log::Error("sprite \"" + name + "\" cannot be drawn: " + error + "; showing the placeholder");
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    t.lastUsed = _frameStamp;
    // Giving back megabytes (a background) takes milliseconds: not in the frame.
    if (_workers && image && image.use_count() == 1 && image->rgba.size() >= static_cast<size_t>(BAND_PIXELS) * 4)
        _workers->Submit([picture = image]() mutable {
            picture.reset();
            return std::string();
        });
    // Another part of the same picture (the sprite moved) is replaced.
    if (auto old = _textures.find(key); old != _textures.end()) {
        Retire(old->second.texture);
        old->second = t;
        return &old->second;
    }
    return &_textures.emplace(key, t).first->second;
}

#ifndef WIGDROP_BAKED_ART
std::unique_ptr<Renderer::PendingArt> Renderer::Rasterise(const SpriteInfo& sprite, int width, int height, bool ahead,
                                                          const SDL_Rect* part) {
    if (!_workers) _workers = std::make_unique<RasterWorkers>(RasterWorkers::DefaultThreads());
    auto art = std::make_unique<PendingArt>();
    art->name = sprite.name;
    art->ahead = ahead;
    std::string error;
    std::shared_ptr<const SvgDocument> document = sprite.document ? sprite.document : SvgDocument::Load(sprite.path, &error);
    art->image = std::make_shared<RasterImage>();
    if (!document || !document->PixelSize(width, height, &error)) {
        std::promise<std::string> failed;
        art->bands.push_back(failed.get_future());
        failed.set_value(error);
        return art;
    }
    SDL_Rect whole{0, 0, width, height};
    if (part && (part->w < width || part->h < height)) {
        SDL_IntersectRect(part, &whole, &art->part);
        if (art->part.w > 0 && art->part.h > 0) {
            art->fullWidth = width;
            art->fullHeight = height;
        }
    }
    if (!art->fullWidth) art->part = whole;
    art->image->width = art->part.w;
    art->image->height = art->part.h;
    // A large picture (a background) is drawn by several workers at once, a band of rows each.
    const int64_t pixels = static_cast<int64_t>(art->part.w) * art->part.h;
    const int bands = static_cast<int>(std::clamp<int64_t>(pixels / BAND_PIXELS, 1, RasterWorkers::DefaultThreads()));
    const int rows = art->part.h;
    for (int i = 0; i < bands; ++i) {
        const int first = rows * i / bands, end = rows * (i + 1) / bands;
        art->bands.push_back(_workers->Submit(
            [document, image = art->image, first, end, part = art->part, width, height, dropped = art->dropped,
             translucent = art->translucent, allocated = art->allocated, varied = art->varied, colour = art->colour,
             colourSet = art->colourSet] {
                std::string why;
                if (dropped->load()) return why;
                std::call_once(*allocated, [&image] { image->rgba.resize(static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4); });
                document->RasterizePartRows(*image, part.x, part.y, width, height, first, end, &why);
                // The outermost rows and columns are left out: art scaled to a size that is not
                // a whole number of pixels covers its last column only partly, and that edge
                // (usually beyond the screen) is drawn as it is.
                const int w = image->width, h = image->height;
                for (int y = std::max(first, 1); y < std::min(end, h - 1) && !translucent->load(); ++y) {
                    const uint8_t* px = image->rgba.data() + (static_cast<size_t>(y) * w + 1) * 4 + 3;
                    for (int x = 1; x < w - 1; ++x, px += 4) {
                        if (*px != 255) {
                            translucent->store(true);
                            break;
                        }
                    }
                }
                if (w < 3 || h < 3) translucent->store(true);
                if (!varied->load() && end > first) {
                    uint32_t c = 0;
                    std::memcpy(&c, image->rgba.data() + static_cast<size_t>(first) * w * 4, 4);
                    const uint8_t* px = image->rgba.data() + static_cast<size_t>(first) * w * 4;
                    for (size_t i = 0, n = static_cast<size_t>(end - first) * w * 4; i < n; i += 4) {
                        if (std::memcmp(px + i, &c, 4) != 0) {
                            varied->store(true);
                            break;
                        }
                    }
                    bool expected = false;
                    if (colourSet->compare_exchange_strong(expected, true)) colour->store(c);
                    else if (colour->load() != c) varied->store(true);
                }
                return why;
            },
            ahead));
    }
    return art;
}
#endif

uint64_t Renderer::SvgKey(const SpriteInfo& sprite, float pixelScale, bool large, int& width, int& height) {
    // Rasterise in steps of √2 (rounded up) so a sprite never shows blurrier than that and a
    // tweened size does not rasterise every frame; art covering much of the screen (a
    // background) in steps of 2^(1/32), so it is not made up to 41 % larger than shown, and at
    // the size it is first shown at within its step: drawn at its own size, it is copied
    // pixel for pixel.
    const double perOctave = large ? 32.0 : 2.0;
    int step = static_cast<int>(std::ceil(perOctave * std::log2(std::max(1e-3f, pixelScale)) - 0.01 * perOctave));
    step = std::clamp(step, static_cast<int>(-4 * perOctave), static_cast<int>(5 * perOctave));
    // Within the same bounds as the steps: a small flat picture stretched over the screen (a
    // dim) is not made bigger than 32 times its art.
    const double scale = large ? std::clamp(static_cast<double>(pixelScale), 1.0 / 16.0, 32.0) : std::pow(2.0, step / perOctave);
    double w = large ? std::round(sprite.artWidth * scale) : std::ceil(sprite.artWidth * scale - 1e-6);
    double h = large ? std::round(sprite.artHeight * scale) : std::ceil(sprite.artHeight * scale - 1e-6);
    const double over = std::max(w, h) / MAX_TEXTURE_EDGE;
    if (over > 1.0) {
        w = std::floor(w / over);
        h = std::floor(h / over);
    }
    width = std::max(1, static_cast<int>(w));
    height = std::max(1, static_cast<int>(h));
    // A large picture is known by its step, whatever size within it it was made at.
    if (large) return (static_cast<uint64_t>(sprite.id) << 32) | LARGE_KEY | static_cast<uint64_t>(step + 1024);
    return (static_cast<uint64_t>(sprite.id) << 32) | (static_cast<uint64_t>(width) << 16) | static_cast<uint64_t>(height);
}

bool Renderer::IsLarge(float width, float height) const {
    return width * height >= 0.25f * static_cast<float>(_window.Width()) * static_cast<float>(_window.Height());
}

SDL_Rect Renderer::PartShown(const Rect& shown, int width, int height) const {
    const SDL_Rect whole{0, 0, width, height};
    if (shown.width <= 0.0f || shown.height <= 0.0f) return whole;
    const double kx = width / static_cast<double>(shown.width), ky = height / static_cast<double>(shown.height);
    // One picture pixel more on each side: a picture drawn scaled is filtered from its neighbours.
    const auto low = [](double v, int size) { return std::clamp(static_cast<int>(std::floor(v)) - 1, 0, size) / PART_STEP * PART_STEP; };
    const auto high = [](double v, int size) {
        return std::min(size, (std::clamp(static_cast<int>(std::ceil(v)) + 1, 0, size) + PART_STEP - 1) / PART_STEP * PART_STEP);
    };
    // Before the first frame (art asked for ahead) the area is the screen.
    const float right = static_cast<float>(_bounds.x > 0 ? _bounds.x : _window.Width());
    const float bottom = static_cast<float>(_bounds.y > 0 ? _bounds.y : _window.Height());
    const int x0 = low(-shown.x * kx, width), x1 = high((right - shown.x) * kx, width);
    const int y0 = low(-shown.y * ky, height), y1 = high((bottom - shown.y) * ky, height);
    if (x1 <= x0 || y1 <= y0) return whole;  // off the screen: drawn by nothing, cut by nothing
    // A picture nearly all shown is made whole: a part saves little, and the whole still serves
    // once the sprite turns or moves (a light burst made ahead, then rotating).
    if (static_cast<int64_t>(x1 - x0) * (y1 - y0) * 4 > static_cast<int64_t>(width) * height * 3) return whole;
    return {x0, y0, x1 - x0, y1 - y0};
}

void Renderer::PrefetchHidden() {
#ifndef WIGDROP_BAKED_ART
    const int w = _window.Width(), h = _window.Height();
    DrawList items;
    for (Camera* camera : Camera::AllCameras()) {
        const CameraView view = CameraView::Of(*camera, w, h);
        const int mask = camera->CullingMask();
        for (const Renderable* r : Renderable::All()) {
            // What is shown is drawn (and rasterised) anyway.
            if (r->IsActiveAndEnabled() || r->IsMarkedForDestroy() || !(mask & (1 << (r->gameObject()->Layer() & 31)))) continue;
            items.Clear();
            r->Collect(view, items);
            for (const DrawItem& item : items.Items()) {
                const SpriteInfo* sprite = item.sprite;
                if (item.kind != DrawItem::Kind::Sprite || !sprite || !sprite->svg || sprite->missing) continue;
                const float art = std::max(1.0f, std::max(sprite->artWidth, sprite->artHeight));
                int pw = 0, ph = 0;
                const bool large = IsLarge(item.width, item.height);
                const uint64_t key = SvgKey(*sprite, std::max(item.width, item.height) / art, large, pw, ph);
                SDL_Rect part{0, 0, pw, ph};
                if (large && std::fabs(item.rotation) < 0.01f && !item.flipX && !item.flipY)
                    part = PartShown(Rect{item.center.x - item.width * 0.5f, item.center.y - item.height * 0.5f, item.width, item.height}, pw, ph);
                MakeAhead(*sprite, key, pw, ph, part, large);
            }
        }
    }
    // The UI's hidden panels and widgets, drawn by a pass that only asks for their art.
    _inFrame = _sketching = _hiddenPass = true;
    Graphics::RunPasses(true);
    _inFrame = _sketching = _hiddenPass = false;
    _clips.clear();
#endif
}

void Renderer::MakeAhead(const SpriteInfo& sprite, uint64_t key, int width, int height, const SDL_Rect& part, bool large) {
#ifndef WIGDROP_BAKED_ART
    if (_textures.count(key) || _pending.count(key)) return;
    if (std::find(_reportedBroken.begin(), _reportedBroken.end(), sprite.id) != _reportedBroken.end()) return;
    FrameStats::Note("svg " + sprite.name + " " + std::to_string(part.w) + "x" + std::to_string(part.h) + " ahead");
    _pending.emplace(key, Rasterise(sprite, width, height, true, &part)).first->second->large = large;
#else
    (void)sprite, (void)key, (void)width, (void)height, (void)part, (void)large;
#endif
}

bool Renderer::StartWindowRenderer() {
    if (_window.Sdl()) return true;
    if (!_startError.empty()) return false;
    // A window's renderer takes tens of milliseconds to start (a software GL driver compiles its
    // shaders then): a first pass through the frame that draws nothing sends its art to the
    // workers before, and it is rasterised meanwhile.
    _sketching = true;
    DrawPass();
    _sketching = false;
    // Its text too, on a thread of its own: nothing else uses the fonts until the frame is drawn.
    std::thread texts([this] {
        for (EarlyText& e : _earlyTexts)
            e.block = FontLibrary::Instance().Render(e.text, e.pixelSize, e.bold, e.outline, e.maxWidth, e.align, e.lineSpacing);
    });
    const bool started = _window.StartRenderer(_startError);
    texts.join();
    if (started) return true;
    FreeEarlyTexts();
    Log::Error(_startError);
    return false;
}

void Renderer::FreeEarlyTexts() {
    for (EarlyText& e : _earlyTexts) {
        if (e.block.fill) SDL_FreeSurface(e.block.fill);
        if (e.block.outline) SDL_FreeSurface(e.block.outline);
    }
    _earlyTexts.clear();
}

const Renderer::Texture& Renderer::SpriteTexture(const SpriteInfo* sprite, float pixelScale, bool large, const Rect* shown) {
    static const Texture none;
    if (!sprite || sprite->missing) return Placeholder();
    const uint64_t id = static_cast<uint64_t>(sprite->id) << 32;
    if (sprite->svg) {
#ifndef WIGDROP_BAKED_ART
        int pw = 0, ph = 0;
        const uint64_t key = SvgKey(*sprite, pixelScale, large, pw, ph);
        const SDL_Rect need = large && shown ? PartShown(*shown, pw, ph) : SDL_Rect{0, 0, pw, ph};
        if (_hiddenPass) {
            MakeAhead(*sprite, key, pw, ph, need, large);
            return none;
        }
        if (auto it = _textures.find(key); it != _textures.end() && it->second.Covers(need)) {
            it->second.lastUsed = _frameStamp;
            it->second.ahead = false;
            return it->second;
        }
        if (std::find(_reportedBroken.begin(), _reportedBroken.end(), sprite->id) != _reportedBroken.end()) return Placeholder();
        auto job = _pending.find(key);
        if (large && _standIns && job == _pending.end()) {
            // A background whose size still changes from frame to frame (just shown, its
            // scaling components settling; a zoom) is drawn from another size of it while one
            // close enough exists, and made once its size holds: no picture for each size it
            // passes through, each megabytes at a phone's size.
            // (The same art may show at several sizes at once, as a window's backdrop and a scene's.)
            if (_largeScales.size() > 256) _largeScales.clear();
            LargeScales& scales = _largeScales[sprite->id];
            if (scales.frame != _frameStamp) {
                scales.last = scales.frame == _frameStamp - 1 ? std::move(scales.now) : std::vector<float>{};
                scales.now.clear();
                scales.frame = _frameStamp;
            }
            const bool settled = std::any_of(scales.last.begin(), scales.last.end(),
                                             [&](float s) { return std::fabs(s - pixelScale) <= 1e-3f * pixelScale; });
            scales.now.push_back(pixelScale);
            if (!settled) {
                if (const Texture* other = AnySizeOf(sprite)) {
                    if (other->MadeWidth() >= STAND_IN_LEAST * static_cast<float>(pw)) return *other;
                }
            }
        }
        if (job == _pending.end() || !PartCovers(job->second->fullWidth, job->second->part, need)) {
            FrameStats::Note("svg " + sprite->name + " " + std::to_string(need.w) + "x" + std::to_string(need.h));
            if (job != _pending.end()) _pending.erase(job);
            job = _pending.emplace(key, Rasterise(*sprite, pw, ph, false, &need)).first;
            job->second->large = large;
        }
        job->second->wanted = _frameStamp;
        job->second->ahead = false;
        if (_sketching) return none;
        if (!job->second->Ready()) {
            // Another size of it meanwhile (a size step while it grows, art made ahead at its
            // hidden size), even in a window's frame that waits for other art; else nothing,
            // and the frame is drawn again once its art is in.
            if (_standIns)
                if (const Texture* other = AnySizeOf(sprite)) return *other;
            if (!_waitForArt) {
                _artMissing = true;
                return none;
            }
        }
        PendingArt& art = *job->second;
        if (!_waitForArt && art.Ready() && art.image->width > 0) {
            // Under a cover kept up (a scene's fade at black), or while another size of it
            // stands in, a large picture goes into its texture a slice a frame, as art made
            // ahead does, instead of in one long frame.
            const int64_t left = static_cast<int64_t>(art.image->height - art.uploadedRows) * art.image->width * 4;
            const Texture* other = nullptr;
            if (left > _uploadBudget && (_lastCovered || (other = AnySizeOf(sprite)))) {
                std::string error;
                UploadSlice(art, error);
                if (error.empty()) {
                    if (other) return *other;
                    _artMissing = true;
                    return none;
                }
            } else {
                // The rest goes in now, and counts against the frame's slice: the next picture
                // finished under the cover waits for another frame.
                _uploadBudget -= left;
            }
        }
        if (!art.Ready()) FrameStats::Note("wait svg " + sprite->name);
        const Texture* t = Upload(key, art);
        return t ? *t : Placeholder();
#else
        return Placeholder();
#endif
    }
    if (_sketching) return none;
    int step = 0;
    if (sprite->baked) {
        // The smallest baked density that is not blurrier than the screen; the largest beyond.
        for (float density : SpriteLibrary::BAKED_DENSITIES) {
            ++step;
            if (density >= pixelScale * 0.98f) break;
        }
    }
    const uint64_t key = id | static_cast<uint64_t>(step);
    if (auto it = _textures.find(key); it != _textures.end()) {
        it->second.lastUsed = _frameStamp;
        return it->second;
    }
    if (std::find(_reportedBroken.begin(), _reportedBroken.end(), sprite->id) != _reportedBroken.end()) return Placeholder();
    Texture t;
    std::string error;
    FrameStats::Note("image " + sprite->name);
    if (SDL_Surface* s = IMG_Load(sprite->baked ? BakedFile(sprite->path, SpriteLibrary::BAKED_DENSITIES[step - 1]).c_str()
                                                : sprite->path.c_str())) {
        t.texture = SDL_CreateTextureFromSurface(_window.Sdl(), s);
        t.width = s->w;
        t.height = s->h;
        SDL_FreeSurface(s);
        if (!t.texture) error = SDL_GetError();
    } else {
        error = IMG_GetError();
    }
    if (!t.texture) {
        _reportedBroken.push_back(sprite->id);
        Log::Error("sprite \"" + sprite->name + "\" cannot be drawn: " + error + "; showing the placeholder");
        return Placeholder();
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    t.lastUsed = _frameStamp;
    return _textures.emplace(key, t).first->second;
}

const Renderer::TextTexture* Renderer::Text(const std::string& text, int pixelSize, bool bold, int outline,
                                            float maxWidth, TextAlign align, float lineSpacing) {
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize) + ',' + (bold ? '1' : '0') + ',' + std::to_string(outline) + ',' +
           std::to_string(static_cast<int>(maxWidth)) + ',' + std::to_string(static_cast<int>(align)) + ',' +
           std::to_string(static_cast<int>(lineSpacing * 100));
    auto it = _texts.find(key);
    if (it != _texts.end()) {
        it->second.lastUsed = _frameStamp;
        return &it->second;
    }
    const auto early = std::find_if(_earlyTexts.begin(), _earlyTexts.end(), [&](const EarlyText& e) { return e.key == key; });
    if (_sketching) {
        if (early == _earlyTexts.end() && !_hiddenPass) _earlyTexts.push_back({key, text, pixelSize, bold, outline, maxWidth, align, lineSpacing, {}});
        return nullptr;
    }
    if (!_waitForArt && _lastCovered && early == _earlyTexts.end() && _textTime > COVERED_TEXT_TIME) {
        _artMissing = true;
        return nullptr;
    }
    const auto started = std::chrono::steady_clock::now();
    FrameStats::Note("text \"" + text.substr(0, 24) + "\" " + std::to_string(pixelSize) + " px");
    FontLibrary::Block block;
    if (early != _earlyTexts.end()) {
        block = early->block;
        _earlyTexts.erase(early);
    } else {
        block = FontLibrary::Instance().Render(text, pixelSize, bold, outline, maxWidth, align, lineSpacing);
    }
    _textTime += std::chrono::steady_clock::now() - started;
    if (!block.fill) return nullptr;
    TextTexture t;
    t.width = block.fill->w;
    t.height = block.fill->h;
    t.pad = block.pad;
    t.fill = SDL_CreateTextureFromSurface(_window.Sdl(), block.fill);
    if (block.outline) t.outline = SDL_CreateTextureFromSurface(_window.Sdl(), block.outline);
    SDL_FreeSurface(block.fill);
    if (block.outline) SDL_FreeSurface(block.outline);
    if (!t.fill) return nullptr;
    SDL_SetTextureBlendMode(t.fill, SDL_BLENDMODE_BLEND);
    if (t.outline) SDL_SetTextureBlendMode(t.outline, SDL_BLENDMODE_BLEND);
    t.lastUsed = _frameStamp;
    return &_texts.emplace(std::move(key), t).first->second;
}

bool Renderer::ApplyClip(const Rect* extra) {
    const bool any = !_clips.empty() || extra;
    if (!any) {
        if (_clipSet) {
            SDL_RenderSetClipRect(_window.Sdl(), nullptr);
            _clipSet = false;
        }
        return true;
    }
    Rect c = _clips.empty() ? *extra : (extra ? _clips.back().Intersect(*extra) : _clips.back());
    if (c.Empty()) return false;
    const int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
    const SDL_Rect r{x0, y0, static_cast<int>(std::ceil(c.XMax())) - x0, static_cast<int>(std::ceil(c.YMax())) - y0};
    if (!_clipSet || r.x != _clipNow.x || r.y != _clipNow.y || r.w != _clipNow.w || r.h != _clipNow.h) {
        SDL_RenderSetClipRect(_window.Sdl(), &r);
        _clipNow = r;
        _clipSet = true;
    }
    return true;
}

void Renderer::Copy(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst, float rotation, const SDL_FPoint* pivot,
                    SDL_RendererFlip flip, Color tint, bool opaque, float snap) {
    if (!tex || tint.a <= 0.0f) return;
    SDL_SetTextureColorMod(tex, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(tex, Byte(tint.a));
    // Art without a see-through pixel, drawn unfaded, replaces what is under it: a software
    // GPU fills a background much faster without blending.
    SDL_SetTextureBlendMode(tex, opaque && Byte(tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The plain copy is much faster in the software renderer than the rotating one.
    if (std::fabs(rotation) < 0.01f && flip == SDL_FLIP_NONE) {
        // A picture drawn at its own size on whole pixels (a background rasterised at the size
        // shown, text) samples every texel at its centre, where filtering changes nothing:
        // sampled without filtering it is the same picture, filled much faster.
        int w = 0, h = 0;
        if (src) {
            w = src->w;
            h = src->h;
        } else {
            SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        }
        // A background shown within a pixel of its picture's size is put on whole pixels at
        // that size (`snap`); anything else only when it is there already.
        constexpr float SNAP = 0.02f;
        const float x = std::round(dst.x), y = std::round(dst.y);
        const bool loose = snap > SNAP;
        const bool exact = std::fabs(dst.w - static_cast<float>(w)) < std::max(snap, SNAP) &&
                           std::fabs(dst.h - static_cast<float>(h)) < std::max(snap, SNAP) &&
                           (loose || (std::fabs(dst.x - x) < SNAP && std::fabs(dst.y - y) < SNAP));
        const SDL_ScaleMode mode = exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        SDL_ScaleMode now = SDL_ScaleModeLinear;
        // The placeholder's squares stay sharp at any size.
        if (tex != _placeholder.texture && SDL_GetTextureScaleMode(tex, &now) == 0 && now != mode) {
            // SDL applies a texture's filter at once, not with the queued draws: those made
            // with the other filter are drawn first.
            SDL_RenderFlush(_window.Sdl());
            SDL_SetTextureScaleMode(tex, mode);
        }
        const SDL_FRect snapped{x, y, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(_window.Sdl(), tex, src, exact ? &snapped : &dst);
    } else {
        SDL_ScaleMode now = SDL_ScaleModeLinear;
        if (tex != _placeholder.texture && SDL_GetTextureScaleMode(tex, &now) == 0 && now != SDL_ScaleModeLinear) {
            SDL_RenderFlush(_window.Sdl());
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        }
        SDL_RenderCopyExF(_window.Sdl(), tex, src, &dst, rotation, pivot, flip);
    }
}

void Renderer::DrawSprite(const SpriteInfo* sprite, const Rect& dest, float rotationDeg, Color tint, bool flipX,
                          bool flipY, const Rect* clip, const SliceBorders* slice, const SDL_FPoint* pivot) {
    if (!_inFrame || dest.Empty() || !ApplyClip(clip)) return;
    const float art = sprite && !sprite->missing ? std::max(sprite->artWidth, sprite->artHeight) : 100.0f;
    const float destMax = std::max(dest.width, dest.height);
    float pixelScale = destMax / std::max(1.0f, art);
    if (slice) pixelScale = std::max(slice->scale, 1e-3f);
    const bool large = IsLarge(dest.width, dest.height) && !slice;
    const bool upright = std::fabs(rotationDeg) < 0.01f && !flipX && !flipY;
    const Texture& tex = SpriteTexture(sprite, pixelScale, large, upright ? &dest : nullptr);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (!slice || !sprite || sprite->missing) {
        SDL_FRect dst{dest.x, dest.y, dest.width, dest.height};
        if (tex.fullWidth > 0) {
            // A part of the picture, at its place in the whole: within a pixel of the picture's
            // size the whole is put on whole pixels (as Copy puts an uncut picture), so the part
            // shows the very pixels the whole picture would.
            if (std::fabs(dest.width - static_cast<float>(tex.fullWidth)) < 1.0f && std::fabs(dest.height - static_cast<float>(tex.fullHeight)) < 1.0f) {
                dst = {std::round(dest.x) + static_cast<float>(tex.part.x), std::round(dest.y) + static_cast<float>(tex.part.y),
                       static_cast<float>(tex.part.w), static_cast<float>(tex.part.h)};
            } else {
                const float kx = dest.width / static_cast<float>(tex.fullWidth), ky = dest.height / static_cast<float>(tex.fullHeight);
                dst = {dest.x + static_cast<float>(tex.part.x) * kx, dest.y + static_cast<float>(tex.part.y) * ky,
                       static_cast<float>(tex.part.w) * kx, static_cast<float>(tex.part.h) * ky};
            }
        }
        Copy(tex.texture, nullptr, dst, rotationDeg, pivot, static_cast<SDL_RendererFlip>(flip), tint, tex.opaque,
             IsLarge(dest.width, dest.height) && sprite && sprite->svg ? 1.0f : 0.0f);
        return;
    }
    // Nine pieces: source borders in texture pixels, destination borders in screen pixels
    // (shrunk together when the rectangle is smaller than its corners).
    const float k = static_cast<float>(tex.width) / sprite->artWidth;
    float dl = slice->left * slice->scale, dr = slice->right * slice->scale;
    float dt = slice->top * slice->scale, db = slice->bottom * slice->scale;
    if (dl + dr > dest.width && dl + dr > 0) {
        const float f = dest.width / (dl + dr);
        dl *= f;
        dr *= f;
    }
    if (dt + db > dest.height && dt + db > 0) {
        const float f = dest.height / (dt + db);
        dt *= f;
        db *= f;
    }
    const int sx[4] = {0, static_cast<int>(std::lround(slice->left * k)), tex.width - static_cast<int>(std::lround(slice->right * k)), tex.width};
    const int sy[4] = {0, static_cast<int>(std::lround(slice->top * k)), tex.height - static_cast<int>(std::lround(slice->bottom * k)), tex.height};
    // Every edge on a whole pixel: a seam between two pieces inside a pixel is covered by
    // neither once the renderer snaps each piece's place and size on its own.
    const float dx[4] = {std::round(dest.x), std::round(dest.x + dl), std::round(dest.XMax() - dr), std::round(dest.XMax())};
    const float dy[4] = {std::round(dest.y), std::round(dest.y + dt), std::round(dest.YMax() - db), std::round(dest.YMax())};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0.0f || dst.h <= 0.0f) continue;
            Copy(tex.texture, &src, dst, 0.0f, nullptr, SDL_FLIP_NONE, tint, tex.opaque);
        }
    }
}

void Renderer::DrawRect(const Rect& rect, Color color, float rotationDeg, const Rect* clip) {
    if (!_inFrame || rect.Empty() || color.a <= 0.0f || !ApplyClip(clip)) return;
    if (std::fabs(rotationDeg) < 0.01f) {
        if (color.a >= 0.999f && !clip && _clips.empty() && rect.x <= 0.0f && rect.y <= 0.0f &&
            rect.XMax() >= static_cast<float>(_window.Width()) && rect.YMax() >= static_cast<float>(_window.Height())) {
            // Nothing drawn so far shows: what it lacked is not missed.
            _covered = true;
            _artMissing = false;
            _coverColor = color;
        }
        // Filled directly: scaling a tiny texture loses it entirely when it is clipped.
        SDL_SetRenderDrawColor(_window.Sdl(), Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
        SDL_RenderFillRectF(_window.Sdl(), &r);
        return;
    }
    Copy(White(), nullptr, SDL_FRect{rect.x, rect.y, rect.width, rect.height}, rotationDeg, nullptr, SDL_FLIP_NONE, color);
}

void Renderer::DrawLine(Vector2 from, Vector2 to, Color color, float width) {
    if (!_inFrame || color.a <= 0.0f || !ApplyClip(nullptr)) return;
    SDL_SetRenderDrawColor(_window.Sdl(), Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    // SDL draws one-pixel lines only: wider ones are parallel strokes across the line.
    const Vector2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const Vector2 n = length > 0.0f ? Vector2{-d.y / length, d.x / length} : Vector2{0.0f, 1.0f};
    const int strokes = std::max(1, static_cast<int>(std::lround(width)));
    for (int i = 0; i < strokes; ++i) {
        const float o = static_cast<float>(i) - 0.5f * static_cast<float>(strokes - 1);
        SDL_RenderDrawLineF(_window.Sdl(), from.x + n.x * o, from.y + n.y * o, to.x + n.x * o, to.y + n.y * o);
    }
}

Rect Renderer::DrawText(const std::string& text, Vector2 position, const TextStyle& style, const Rect* clip) {
    const Vector2 size = Graphics::MeasureText(text, style);
    float x = position.x, y = position.y;
    if (style.align == TextAlign::Center) x -= size.x * 0.5f;
    if (style.align == TextAlign::Right) x -= size.x;
    if (style.valign == TextVAlign::Middle) y -= size.y * 0.5f;
    if (style.valign == TextVAlign::Bottom) y -= size.y;
    const Rect box{x, y, size.x, size.y};
    if (!_inFrame || text.empty() || !ApplyClip(clip)) return box;
    const int px = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    // Text whose size changes from frame to frame (a count-down digit shrinking into place) is
    // drawn from a picture made at the next size step up, scaled down: a few pictures for the
    // whole animation instead of one a frame. A size held from one frame to the next, and any
    // text drawn for the first time, is made at exactly its size.
    int made = px;
    std::string sizeKey = text;
    sizeKey += '\x1f';
    sizeKey += std::to_string(static_cast<int>(style.bold)) + ',' + std::to_string(style.outline.has_value()) + ',' +
               std::to_string(static_cast<int>(style.align));
    if (_textSizes.size() > MAX_TEXT_SIZES) _textSizes.clear();
    auto [seen, first] = _textSizes.try_emplace(std::move(sizeKey), TextSize{px, _frameStamp});
    if (!first) {
        // Only in a window's frames: a picture asked for (headless, a capture) is made exactly.
        if (_standIns && seen->second.pixelSize != px && seen->second.frame >= _frameStamp - 1 && px >= 8) {
            made = static_cast<int>(std::ceil(std::pow(2.0, std::ceil(std::log2(static_cast<double>(px)) * TEXT_STEPS_PER_OCTAVE - 1e-9) /
                                                                 TEXT_STEPS_PER_OCTAVE) - 1e-6));
            made = std::max(made, px);
        }
        seen->second = TextSize{px, _frameStamp};
    }
    const float shrink = static_cast<float>(px) / static_cast<float>(made);
    const int outline = style.outline ? std::clamp(static_cast<int>(std::lround(style.outlineWidth / shrink)), 1, 64) : 0;
    const TextTexture* t = Text(text, made, style.bold, outline, style.maxWidth / shrink, style.align, style.lineSpacing);
    if (!t) return box;
    const float pad = static_cast<float>(t->pad) * shrink;
    const SDL_FRect dst{x - pad, y - pad, static_cast<float>(t->width) * shrink, static_cast<float>(t->height) * shrink};
    if (style.shadow) {
        SDL_FRect s = dst;
        s.x += style.shadowOffset.x;
        s.y += style.shadowOffset.y;
        Copy(t->outline ? t->outline : t->fill, nullptr, s, 0.0f, nullptr, SDL_FLIP_NONE, *style.shadow);
    }
    if (style.outline && t->outline) Copy(t->outline, nullptr, dst, 0.0f, nullptr, SDL_FLIP_NONE, *style.outline);
    Copy(t->fill, nullptr, dst, 0.0f, nullptr, SDL_FLIP_NONE, style.color);
    return box;
}

void Renderer::DrawItems(const CameraView& view) {
    for (const DrawItem& item : _list.Items()) {
        switch (item.kind) {
        case DrawItem::Kind::Sprite: {
            const Rect dest{item.center.x - item.width * 0.5f, item.center.y - item.height * 0.5f, item.width, item.height};
            DrawSprite(item.sprite, dest, item.rotation, item.color, item.flipX, item.flipY, nullptr, nullptr);
            break;
        }
        case DrawItem::Kind::Rect: {
            const Rect dest{item.center.x - item.width * 0.5f, item.center.y - item.height * 0.5f, item.width, item.height};
            DrawRect(dest, item.color, item.rotation, nullptr);
            break;
        }
        case DrawItem::Kind::Text: {
            const TextMesh* tm = item.text;
            const int px = std::max(1, static_cast<int>(std::lround(item.height)));
            const auto align = static_cast<TextAlign>(static_cast<int>(tm->GetAlignment()));
            const TextTexture* t = Text(tm->Text(), px, tm->Bold(), 0, 0.0f, align, 1.0f);
            if (!t || !ApplyClip(nullptr)) break;
            const int a = static_cast<int>(tm->GetAnchor());
            const float stretch = item.width / std::max(1e-3f, item.height);
            const float w = static_cast<float>(t->width) * stretch, h = static_cast<float>(t->height);
            const SDL_FPoint pivot{w * 0.5f * static_cast<float>(a % 3), h * 0.5f * static_cast<float>(a / 3)};
            const SDL_FRect dst{item.center.x - pivot.x, item.center.y - pivot.y, w, h};
            Copy(t->fill, nullptr, dst, item.rotation, &pivot, SDL_FLIP_NONE, item.color);
            break;
        }
        }
    }
}

void Renderer::DrawFrame() {
    if (!StartWindowRenderer()) return;
    if (_window.Generation() != _generation) {
        // The renderer was replaced (offscreen resize): its textures are gone.
        _textures.clear();
        _texts.clear();
        _spares.clear();
        for (auto& [key, art] : _pending) art->texture = nullptr;
        _placeholder = {};
        _white = nullptr;
        _generation = _window.Generation();
    }
    ++_frameStamp;
    // A window's frame first draws with the art it has, sending what it lacks to the workers all
    // at once; under a cover kept from the last frame that art comes in without a wait, else the
    // frame waits for it and is drawn again. A picture asked for (headless, a capture) waits for
    // each piece as it is drawn, and so draws once.
    const bool ahead = !_window.Headless() && _drawEveryFrame && _pendingCaptures.empty() && !_capturing;
    _waitForArt = !ahead;
    _standIns = ahead;
    _uploadBudget = AHEAD_UPLOAD_BYTES;
    _textTime = {};
    DrawPass();
    if (_artMissing) {
        const auto now = std::chrono::steady_clock::now();
        if (!_holding) _holdStart = now;
        if (_lastCovered && now - _holdStart < std::chrono::duration<double>(HOLD_SECONDS)) {
            _holding = true;
            _window.BeginFrame();
            SDL_Renderer* r = _window.Sdl();
            SDL_SetRenderDrawColor(r, Byte(_coverColor.r), Byte(_coverColor.g), Byte(_coverColor.b), 255);
            SDL_RenderClear(r);
            if (SDL_Texture* game = _window.ComposeTarget()) {
                _inFrame = true;
                _clipSet = false;
                DrawBackdrop(game);
                _inFrame = false;
            }
        } else {
            _waitForArt = true;
            DrawPass();
        }
    }
    if (!_artMissing) {
        _lastCovered = _covered;
        _holding = false;
    }
    // A new scene keeps only the textures its first frame drew: the last scene's art would
    // otherwise stay for EVICT_AFTER_FRAMES beside the new art (tens of MB on a tall screen).
    const Scene* scene = Runtime::Exists() ? Runtime::Current().GetActiveScene() : nullptr;
    if (scene != _lastScene) {
        _lastScene = scene;
        // Once the new scene has started (its cameras and layouts set), what it holds hidden is
        // rasterised ahead; what was made ahead for the last scene goes.
        _prefetchFrame = _frameStamp + 1;
        for (auto it = _pending.begin(); it != _pending.end();) {
            if (!it->second->ahead) {
                ++it;
                continue;
            }
            Retire(std::exchange(it->second->texture, nullptr));
            it = _pending.erase(it);
        }
        for (auto it = _textures.begin(); it != _textures.end();) {
            if (it->second.lastUsed != _frameStamp) {
                Retire(it->second.texture);
                it = _textures.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (!_earlyTexts.empty()) FreeEarlyTexts();  // made for a first frame that did not show them
    if (_frameStamp == _prefetchFrame && ahead) PrefetchHidden();
    if (ahead) UploadAhead();
    // Art asked for but no longer drawn is dropped once it is done (art made ahead stays).
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (!it->second->ahead && _frameStamp - it->second->wanted > 2 && it->second->Ready()) it = _pending.erase(it);
        else ++it;
    }
    EvictUnused();
}

bool Renderer::UploadSlice(PendingArt& art, std::string& error) {
    if (_uploadBudget <= 0) return false;
    const int before = art.uploadedRows;
    const int rows = static_cast<int>(std::max<int64_t>(1, _uploadBudget / (static_cast<int64_t>(art.image->width) * 4)));
    const bool done = UploadRows(art, rows, error);
    // (Measured after: a picture of one colour has just become a few pixels.)
    _uploadBudget -= static_cast<int64_t>(art.uploadedRows - before) * art.image->width * 4;
    return done;
}

void Renderer::UploadAhead() {
    // A slice of the frame's time at most, so no frame stalls on a large picture; done, its
    // pixels are kept once (in the texture), and the frame that shows it has nothing to upload.
    std::vector<uint64_t> done;
    for (auto& [key, art] : _pending) {
        if (_uploadBudget <= 0) break;
        if (!art->ahead || !art->Ready() || !art->image || art->image->width <= 0) continue;
        std::string error;
        if (UploadSlice(*art, error) || !error.empty()) done.push_back(key);
    }
    for (uint64_t key : done) {
        if (Upload(key, *_pending[key])) _textures[key].ahead = true;
    }
}

void Renderer::DrawPass() {
    _artMissing = false;
    _covered = false;
    _window.BeginFrame();
    _clipSet = false;
    _clips.clear();
    _inFrame = true;
    g_active = this;
    SDL_Renderer* r = _window.Sdl();
    const auto& cameras = Camera::AllCameras();
    // A full-screen clear costs as much as a sprite the size of the screen: only one per frame
    // when the first camera clears anyway.
    if (cameras.empty() || cameras.front()->GetClearFlags() != Camera::ClearFlags::SolidColor) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    const int w = _window.Width(), h = _window.Height();
    _bounds = {w, h};
    _list.Clear();
    for (Camera* camera : cameras) {
        if (camera->GetClearFlags() == Camera::ClearFlags::SolidColor) {
            const Color c = camera->BackgroundColor();
            ApplyClip(nullptr);
            SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), 255);
            SDL_RenderClear(r);
        }
        const CameraView view = CameraView::Of(*camera, w, h);
        _list.Build(view, Renderable::All());
        DrawItems(view);
    }
    Graphics::RunPasses();
    _clips.clear();
    Overlay::BeginPass();
    if (Runtime::Exists()) Runtime::Current().CallOverlay();
    _clips.clear();
    ApplyClip(nullptr);
    if (_sketching) {
        if (_window.Composes()) DrawBackdrop(nullptr);
    } else if (SDL_Texture* game = _window.ComposeTarget()) {
        _clipSet = false;
        DrawBackdrop(game);
    }
    _inFrame = false;
}

void Renderer::DrawBackdrop(SDL_Texture* game) {
    SDL_Renderer* r = _window.Sdl();
    int ow = 0, oh = 0;
    _window.OutputSize(ow, oh);
    const SDL_Rect view = _window.ViewInOutput();
    // The project's backdrop art ("view": {"backdrop": NAME}), dimmed so the game stands out,
    // covers the output; without one, a plain dark ground.
    std::string backdrop;
    if (Runtime::Exists()) {
        const nlohmann::json& raw = Runtime::Current().GetSettings().Raw();
        if (raw.contains("view") && raw["view"].is_object() && raw["view"].value("backdrop", nlohmann::json()).is_string())
            backdrop = raw["view"]["backdrop"].get<std::string>();
    }
    SDL_SetRenderDrawColor(r, 24, 22, 34, 255);
    SDL_RenderClear(r);
    const SDL_Point screen = _bounds;
    _bounds = {ow, oh};
    if (!backdrop.empty()) {
        const SpriteInfo* art = SpriteLibrary::Find(backdrop);
        const float cover = std::max(ow / art->artWidth, oh / art->artHeight);
        const float w = art->artWidth * cover, h = art->artHeight * cover;
        DrawSprite(art, Rect{(ow - w) / 2.0f, (oh - h) / 2.0f, w, h}, 0.0f, Color{0.55f, 0.55f, 0.62f, 1.0f}, false,
                   false, nullptr, nullptr);
    }
    _bounds = screen;
    // A soft shadow under the game's edges, as if the screen lay on the backdrop.
    const int spread = std::max(4, std::min(view.w, view.h) / 40);
    for (int i = spread; i > 0; --i) {
        const SDL_Rect s{view.x - i, view.y - i / 2, view.w + 2 * i, view.h + i + i / 2};
        SDL_SetRenderDrawColor(r, 0, 0, 0, static_cast<uint8_t>(90 / spread));
        SDL_RenderFillRect(r, &s);
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderCopy(r, game, nullptr, &view);
}

bool Renderer::CaptureNow(const std::string& path, std::string* error) {
    _capturing = true;
    DrawFrame();
    _capturing = false;
    if (!_window.Sdl()) {
        if (error) *error = _startError;
        return false;
    }
    std::string why;
    SDL_Surface* s = _window.ReadPixels(why);
    if (!s) {
        if (error) *error = why;
        return false;
    }
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        if (error) *error = "cannot write '" + path + "': " + IMG_GetError();
        return false;
    }
    return true;
}

void Renderer::Render() {
    if (!_drawEveryFrame && _pendingCaptures.empty()) return;
    DrawFrame();
    if (!_window.Sdl()) return;
    if (!_pendingCaptures.empty()) {
        std::string error;
        if (SDL_Surface* s = _window.ReadPixels(error)) {
            for (const std::string& path : _pendingCaptures) {
                if (IMG_SavePNG(s, path.c_str()) != 0) Log::Error("screen capture: cannot write '" + path + "': " + IMG_GetError());
            }
            SDL_FreeSurface(s);
        } else {
            Log::Error("screen capture: " + error);
        }
        _pendingCaptures.clear();
    }
    _window.Present();
}

} // namespace engine
