#pragma once
// One SVG file, parsed once: its size is known from the parse, and it can be rasterised at any
// number of sizes without reading the file again (a sprite is drawn at several scales).
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SvgRasterizer.h"

typedef struct _RsvgHandle RsvgHandle;

namespace engine {

class SvgDocument {
public:
    /// Parses the file; nothing, with a message naming it in `error`, when it is missing,
    /// unreadable, not valid SVG or has no usable size.
    static std::shared_ptr<const SvgDocument> Load(const std::string& path, std::string* error = nullptr);
    /// As Load, but when the root element gives the size plainly (width and height in px or
    /// plain numbers, or a viewBox alone) only that is read, and the file is parsed in full
    /// the first time it is rasterised: a fault further on in it shows then, as a failed
    /// Rasterize. Otherwise as Load.
    static std::shared_ptr<const SvgDocument> LoadDeferred(const std::string& path, std::string* error = nullptr);
    /// Whether SVG files can be parsed and rasterised here (the SVG renderer, librsvg, is loaded
    /// on first need); false, with why in `error`, when it is missing or unusable.
    static bool CanRasterize(std::string* error = nullptr);
    /// The size the root `<svg>` element of `text` (the start of a file) gives plainly, as Load
    /// would find it; nothing when it does not give it plainly or `text` does not start so.
    static std::optional<SvgSize> SizeFromRoot(std::string_view text);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    const std::string& Path() const { return _path; }
    const SvgSize& Size() const { return _size; }
    /// As SvgRasterizer::Rasterize, from the parsed document. Safe from any thread.
    std::optional<RasterImage> Rasterize(int pixelWidth, int pixelHeight, std::string* error = nullptr) const;
    /// The size Rasterize would make for these sizes (0 follows the document); false, with
    /// `error`, where Rasterize would fail for it.
    bool PixelSize(int& width, int& height, std::string* error = nullptr) const;
    /// Renders rows [firstRow, endRow) of the picture of `image`'s size into those rows of
    /// `image` (whose pixels must be allocated), exactly as Rasterize draws them: several
    /// threads may each render a band of one large picture at once.
    bool RasterizeRows(RasterImage& image, int firstRow, int endRow, std::string* error = nullptr) const;
    /// As RasterizeRows, for `image` holding only the part at (`left`, `top`) of a picture of
    /// `fullWidth` x `fullHeight` (a background larger than the screen, made only where it
    /// shows): the same pixels as that part of the whole picture.
    bool RasterizePartRows(RasterImage& image, int left, int top, int fullWidth, int fullHeight, int firstRow, int endRow,
                           std::string* error = nullptr) const;

private:
    /// `handle` may be null: the file is parsed when first rasterised.
    SvgDocument(std::string path, RsvgHandle* handle, SvgSize size);
    RsvgHandle* TakeHandle(std::string* error) const;
    void GiveBack(RsvgHandle* handle) const;

    std::string _path;
    SvgSize _size;
    mutable std::mutex _handles;
    mutable std::vector<RsvgHandle*> _idle;  // parsed handles not rendering now
};

} // namespace engine
