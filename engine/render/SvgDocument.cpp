#include "engine/render/SvgDocument.h"

#include <cairo.h>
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
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        SetError(error, "svg: cannot open '" + path + "': no such file");
        return nullptr;
    }
    GError* gerror = nullptr;
    HandlePtr handle(rsvg_handle_new_from_file(path.c_str(), &gerror));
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
    const int width = image.width, height = image.height;
    firstRow = std::clamp(firstRow, 0, height);
    endRow = std::clamp(endRow, firstRow, height);
    const int rows = endRow - firstRow;
    if (rows == 0) return true;
    if (image.rgba.size() != static_cast<size_t>(width) * height * 4) {
        SetError(error, "svg: the picture for '" + _path + "' is not " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, rows);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        SetError(error, "svg: cannot allocate a " + std::to_string(width) + "x" + std::to_string(rows) +
                            " surface for '" + _path + "'");
        return false;
    }
    RsvgHandle* handle = TakeHandle(error);
    if (!handle) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    // The whole picture's viewport, moved up so that these rows land on the surface.
    RsvgRectangle viewport{0.0, -static_cast<double>(firstRow), static_cast<double>(width), static_cast<double>(height)};
    GError* gerror = nullptr;
    const bool rendered = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    GiveBack(handle);
    cairo_destroy(cr);
    if (!rendered) {
        cairo_surface_destroy(surface);
        SetError(error, "svg: cannot render '" + _path + "': " + TakeGError(gerror));
        return false;
    }
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied ARGB in native-endian 32-bit words; textures want straight RGBA.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < rows; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* out = image.rgba.data() + static_cast<size_t>(firstRow + y) * width * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            const uint32_t argb = row[x];
            const uint32_t a = argb >> 24;
            const uint32_t r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
            // Most pixels are opaque or clear, and need no division.
            if (a == 255) {
                out[0] = static_cast<uint8_t>(r);
                out[1] = static_cast<uint8_t>(g);
                out[2] = static_cast<uint8_t>(b);
                out[3] = 255;
                continue;
            }
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            out[0] = static_cast<uint8_t>(std::min<uint32_t>(255, (r * 255 + a / 2) / a));
            out[1] = static_cast<uint8_t>(std::min<uint32_t>(255, (g * 255 + a / 2) / a));
            out[2] = static_cast<uint8_t>(std::min<uint32_t>(255, (b * 255 + a / 2) / a));
            out[3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

} // namespace engine
