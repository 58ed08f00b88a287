#pragma once
// One SVG file, parsed once: its size is known from the parse, and it can be rasterised at any
// number of sizes without reading the file again (a sprite is drawn at several scales).
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/render/SvgRasterizer.h"

typedef struct _RsvgHandle RsvgHandle;

namespace engine {

class SvgDocument {
public:
    /// Parses the file; nothing, with a message naming it in `error`, when it is missing,
    /// unreadable, not valid SVG or has no usable size.
    static std::shared_ptr<const SvgDocument> Load(const std::string& path, std::string* error = nullptr);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    const std::string& Path() const { return _path; }
    const SvgSize& Size() const { return _size; }
    /// As SvgRasterizer::Rasterize, from the parsed document. Safe from any thread: renders of
    /// one document take turns.
    std::optional<RasterImage> Rasterize(int pixelWidth, int pixelHeight, std::string* error = nullptr) const;

private:
    SvgDocument(std::string path, RsvgHandle* handle, SvgSize size);

    std::string _path;
    RsvgHandle* _handle = nullptr;
    SvgSize _size;
    mutable std::mutex _rendering;  // a parsed handle renders one picture at a time
};

} // namespace engine
