/*
 * Answers two questions about an SVG file, its own size and its pixels, by loading a document for
 * each call and keeping none afterwards; a failed load comes back as an empty result.
 */
#include "engine/render/SvgRasterizer.h"

#include "engine/render/SvgDocument.h"

namespace engine {

std::optional<SvgSize> SvgRasterizer::IntrinsicSize(const std::string& path, std::string* error) {
    const auto document = SvgDocument::Load(path, error);
    if (!document) return std::nullopt;
    return document->Size();
}

std::optional<RasterImage> SvgRasterizer::Rasterize(const std::string& path, int pixelWidth, int pixelHeight,
                                                    std::string* error) {
    const auto document = SvgDocument::Load(path, error);
    if (!document) return std::nullopt;
    return document->Rasterize(pixelWidth, pixelHeight, error);
}

} // namespace engine
