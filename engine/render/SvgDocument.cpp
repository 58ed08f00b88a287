#include "engine/render/SvgDocument.h"

#include <SDL.h>
#include <cairo.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

SvgDocument::SvgDocument(std::string path, RsvgHandle* handle, SvgSize size) : _path(std::move(path)), _size(size) {
    _idle.push_back(handle);
}

SvgDocument::~SvgDocument() {
    for (RsvgHandle* handle : _idle) g_object_unref(handle);
}

RsvgHandle* SvgDocument::TakeHandle(std::string* error) const {
    {
        std::lock_guard lock(_handles);
        if (!_idle.empty()) {
            RsvgHandle* handle = _idle.back();
            _idle.pop_back();
            return handle;
        }
    }
    // A handle renders one picture at a time: a second render at once parses the file again.
    return Open(_path, error).release();
}

void SvgDocument::GiveBack(RsvgHandle* handle) const {
    std::lock_guard lock(_handles);
    _idle.push_back(handle);
}

bool SvgDocument::PixelSize(int& width, int& height, std::string* error) const {
    if (width < 0 || height < 0 || width > SvgRasterizer::MAX_EDGE || height > SvgRasterizer::MAX_EDGE) {
        SetError(error, "svg: bad size " + std::to_string(width) + "x" + std::to_string(height) + " for '" + _path +
                            "' (each edge 0.." + std::to_string(SvgRasterizer::MAX_EDGE) + ")");
        return false;
    }
    const double aspect = _size.width / _size.height;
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
        return false;
    }
    return true;
}

std::optional<RasterImage> SvgDocument::Rasterize(int pixelWidth, int pixelHeight, std::string* error) const {
    RasterImage image;
    image.width = pixelWidth;
    image.height = pixelHeight;
    if (!PixelSize(image.width, image.height, error)) return std::nullopt;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    if (!RasterizeRows(image, 0, image.height, error)) return std::nullopt;
    return image;
}

bool SvgDocument::RasterizeRows(RasterImage& image, int firstRow, int endRow, std::string* error) const {
    return RasterizePartRows(image, 0, 0, image.width, image.height, firstRow, endRow, error);
}

bool SvgDocument::RasterizePartRows(RasterImage& image, int left, int top, int fullWidth, int fullHeight, int firstRow,
                                    int endRow, std::string* error) const {
    const int width = image.width, height = image.height;
    if (left < 0 || top < 0 || fullWidth < left + width || fullHeight < top + height) {
        SetError(error, "svg: a " + std::to_string(width) + "x" + std::to_string(height) + " part at " + std::to_string(left) +
                            "," + std::to_string(top) + " lies outside the " + std::to_string(fullWidth) + "x" +
                            std::to_string(fullHeight) + " picture of '" + _path + "'");
        return false;
    }
    firstRow = std::clamp(firstRow, 0, height);
    endRow = std::clamp(endRow, firstRow, height);
    const int rows = endRow - firstRow;
    if (rows == 0) return true;
    if (image.rgba.size() != static_cast<size_t>(width) * height * 4) {
        SetError(error, "svg: the picture for '" + _path + "' is not " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    // Cairo draws straight into the picture's rows (premultiplied ARGB in native-endian words),
    // which are then turned into straight RGBA in place: no second buffer of the band's size.
    uint8_t* rowsStart = image.rgba.data() + static_cast<size_t>(firstRow) * width * 4;
    std::fill(rowsStart, rowsStart + static_cast<size_t>(rows) * width * 4, 0);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(rowsStart, CAIRO_FORMAT_ARGB32, width, rows, width * 4);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        SetError(error, "svg: cannot draw a " + std::to_string(width) + "x" + std::to_string(rows) + " picture of '" + _path + "'");
        return false;
    }
    RsvgHandle* handle = TakeHandle(error);
    if (!handle) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    // The whole picture's viewport, moved so that these rows of the part land on the surface.
    RsvgRectangle viewport{-static_cast<double>(left), -static_cast<double>(top + firstRow), static_cast<double>(fullWidth),
                           static_cast<double>(fullHeight)};
    GError* gerror = nullptr;
    const bool rendered = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    GiveBack(handle);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (!rendered) {
        SetError(error, "svg: cannot render '" + _path + "': " + TakeGError(gerror));
        return false;
    }
    for (uint8_t *out = rowsStart, *end = rowsStart + static_cast<size_t>(rows) * width * 4; out != end; out += 4) {
        uint32_t argb = 0;
        std::memcpy(&argb, out, sizeof argb);
        const uint32_t a = argb >> 24;
        uint32_t r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
        // Most pixels are opaque or clear, and need no division.
        if (a == 0) {
            std::memset(out, 0, 4);
            continue;
        }
        if (a != 255) {
            r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
            g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
            b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
        }
        out[0] = static_cast<uint8_t>(r);
        out[1] = static_cast<uint8_t>(g);
        out[2] = static_cast<uint8_t>(b);
        out[3] = static_cast<uint8_t>(a);
    }
    return true;
}

} // namespace engine
