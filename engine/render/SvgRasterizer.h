#pragma once
// Turns the game's SVG art into pixels. Sprites are authored as vector files and rasterised at
// load, at whatever pixel size the current screen needs, so one file serves every phone shape.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Bytes that `resize` leaves as they come: the rasteriser writes every row of a picture, and
/// zeroing megabytes first would take their page faults on the thread that asked for it (the
/// frame's) instead of on the workers that draw the rows.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    void construct(T*) noexcept {}
    void construct(T* p, const T& value) noexcept { *p = value; }
};

/// Straight (not premultiplied) RGBA, 8 bits per channel, rows top to bottom, no row padding:
/// the byte of channel c of pixel (x, y) is rgba[(y * width + x) * 4 + c]. This is the layout
/// SDL's SDL_PIXELFORMAT_ABGR8888 (= RGBA32 on little-endian) surfaces expect.
struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t, UnsetAllocator<uint8_t>> rgba;
};

/// An SVG document's own size in CSS pixels (its width/height attributes, or its viewBox when
/// those are missing or relative). Our art uses 100 px per world unit.
struct SvgSize {
    double width = 0.0;
    double height = 0.0;
};

class SvgRasterizer {
public:
    /// Largest edge, in pixels, that Rasterize accepts; guards against absurd requests.
    static constexpr int MAX_EDGE = 8192;

    /// Renders the SVG file at `path`.
    /// - both sizes > 0: an image of exactly that size; the document is fitted inside it,
    ///   keeping its aspect and centred (transparent margins if the aspects differ);
    /// - one size 0: the other edge follows from the document's aspect (rounded, at least 1);
    /// - both 0: the document's intrinsic size, rounded up.
    /// Returns nothing and, if `error` is given, a message naming the file when it is missing,
    /// unreadable or not valid SVG, when it has no usable size, or when a size is negative or
    /// above MAX_EDGE. Safe to call without a window or renderer.
    static std::optional<RasterImage> Rasterize(const std::string& path, int pixelWidth, int pixelHeight,
                                                std::string* error = nullptr);

    /// Reads the document's intrinsic size without rendering it; errors as for Rasterize.
    static std::optional<SvgSize> IntrinsicSize(const std::string& path, std::string* error = nullptr);
};

} // namespace engine
