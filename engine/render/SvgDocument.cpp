#include "engine/render/SvgDocument.h"

#include <SDL.h>
#include <cairo.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {
namespace {

struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleDeleter>;

void SetError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

std::string TakeGError(GError* gerror) {
    std::string message = gerror && gerror->message ? gerror->message : "unknown error";
    if (gerror) g_error_free(gerror);
    return message;
}

HandlePtr Open(const std::string& path, std::string* error) {
    // Only desktop builds draw SVG, so the file may be tested on disk first: SDL_LoadFile
    // trusts the size a stream reports, which a folder gives as the largest there is.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        SetError(error, "svg: cannot open '" + path + "': no such file");
        return nullptr;
    }
    // Read, as every content file, through SDL's file access; the file's own place stays the
    // base for anything the drawing refers to.
    size_t size = 0;
    void* data = SDL_LoadFile(path.c_str(), &size);
    if (!data) {
        SetError(error, "svg: cannot open '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    GInputStream* stream = g_memory_input_stream_new_from_data(data, static_cast<gssize>(size), nullptr);
    GFile* base = g_file_new_for_path(path.c_str());
    GError* gerror = nullptr;
    HandlePtr handle(rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &gerror));
    g_object_unref(base);
    g_object_unref(stream);
    SDL_free(data);
    if (!handle) {
        SetError(error, "svg: cannot load '" + path + "': " + TakeGError(gerror));
        return nullptr;
    }
    return handle;
}

std::optional<SvgSize> SizeOf(RsvgHandle* handle, const std::string& path, std::string* error) {
    double width = 0.0;
    double height = 0.0;
    // Absolute width/height win; otherwise the viewBox gives the size in user units (= px).
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength w{}, h{};
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
        if (hasViewBox) {
            width = viewBox.width;
            height = viewBox.height;
        }
    }
    if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height)) {
        SetError(error, "svg: '" + path + "' has no usable size (give it width/height or a viewBox)");
        return std::nullopt;
    }
    return SvgSize{width, height};
}

} // namespace

std::shared_ptr<const SvgDocument> SvgDocument::Load(const std::string& path, std::string* error) {
    HandlePtr handle = Open(path, error);
    if (!handle) return nullptr;
    std::optional<SvgSize> size = SizeOf(handle.get(), path, error);
    if (!size) return nullptr;
    return std::shared_ptr<const SvgDocument>(new SvgDocument(path, handle.release(), *size));
}

SvgDocument::SvgDocument(std::string path, RsvgHandle* handle, SvgSize size)
    : _path(std::move(path)), _handle(handle), _size(size) {}

SvgDocument::~SvgDocument() { g_object_unref(_handle); }

std::optional<RasterImage> SvgDocument::Rasterize(int pixelWidth, int pixelHeight, std::string* error) const {
    if (pixelWidth < 0 || pixelHeight < 0 || pixelWidth > SvgRasterizer::MAX_EDGE || pixelHeight > SvgRasterizer::MAX_EDGE) {
        SetError(error, "svg: bad size " + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) +
                            " for '" + _path + "' (each edge 0.." + std::to_string(SvgRasterizer::MAX_EDGE) + ")");
        return std::nullopt;
    }
    const double aspect = _size.width / _size.height;
    int width = pixelWidth;
    int height = pixelHeight;
    if (width == 0 && height == 0) {
        width = static_cast<int>(std::ceil(_size.width - 1e-6));
        height = static_cast<int>(std::ceil(_size.height - 1e-6));
    } else if (height == 0) {
        height = static_cast<int>(std::lround(width / aspect));
    } else if (width == 0) {
        width = static_cast<int>(std::lround(height * aspect));
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width > SvgRasterizer::MAX_EDGE || height > SvgRasterizer::MAX_EDGE) {
        SetError(error, "svg: '" + _path + "' would be " + std::to_string(width) + "x" + std::to_string(height) +
                            " pixels, above the limit of " + std::to_string(SvgRasterizer::MAX_EDGE));
        return std::nullopt;
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        SetError(error, "svg: cannot allocate a " + std::to_string(width) + "x" + std::to_string(height) +
                            " surface for '" + _path + "'");
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    GError* gerror = nullptr;
    const bool rendered = rsvg_handle_render_document(_handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    if (!rendered) {
        cairo_surface_destroy(surface);
        SetError(error, "svg: cannot render '" + _path + "': " + TakeGError(gerror));
        return std::nullopt;
    }
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied ARGB in native-endian 32-bit words; textures want straight RGBA.
    RasterImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* out = image.rgba.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            const uint32_t argb = row[x];
            const uint32_t a = argb >> 24;
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            const uint32_t r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
            out[0] = static_cast<uint8_t>(std::min<uint32_t>(255, (r * 255 + a / 2) / a));
            out[1] = static_cast<uint8_t>(std::min<uint32_t>(255, (g * 255 + a / 2) / a));
            out[2] = static_cast<uint8_t>(std::min<uint32_t>(255, (b * 255 + a / 2) / a));
            out[3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

} // namespace engine
