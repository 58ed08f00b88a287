/*
 * Finds the size of an SVG file and draws it, whole or in bands of rows, into straight RGBA
 * pixels. LoadDeferred tries to read the size from the file's first bytes and falls back to Load,
 * which parses everything through librsvg. Drawing borrows a parsed handle from the document's
 * idle list, or parses the file again when the list is empty, and puts it back afterwards. That
 * list is the only state that changes after construction and is guarded by a mutex, so several
 * threads can draw bands of one picture at once.
 */
#include "engine/render/SvgDocument.h"

#include <SDL.h>
#include <cairo.h>
#include <dlfcn.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

// librsvg comes with GLib, GIO, cairo and Pango: about fifty libraries, a third of the time a
// headless run takes to reach main. It is opened on the first full parse of an SVG file instead
// (the first picture drawn, or an art size that the file's root element does not give plainly);
// a run that draws nothing never loads it.
constexpr const char* RSVG_LIBRARY = "librsvg-2.so.2";

// Entry points looked up at run time. The decltype operands are not evaluated, so the headers
// supply the exact signatures without making the program link to the libraries. The pointers may
// be called only when `loaded` is true.
struct Rsvg {
    bool loaded = false;
    std::string error;  // why not, when not
    decltype(&rsvg_handle_new_from_stream_sync) newFromStreamSync = nullptr;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) intrinsicSizeInPixels = nullptr;
    decltype(&rsvg_handle_get_intrinsic_dimensions) intrinsicDimensions = nullptr;
    decltype(&rsvg_handle_render_document) renderDocument = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    decltype(&g_memory_input_stream_new_from_data) memoryInputStreamNewFromData = nullptr;
    decltype(&g_file_new_for_path) fileNewForPath = nullptr;
    decltype(&cairo_image_surface_create_for_data) imageSurfaceCreateForData = nullptr;
    decltype(&cairo_surface_status) surfaceStatus = nullptr;
    decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
    decltype(&cairo_surface_flush) surfaceFlush = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
};

// Looks up one symbol and stores it in `out`, null when it is absent. Only the first absent name
// goes into `error`; later failures leave that message as it is.
template <class F>
bool Bind(void* library, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(library, name));
    if (!out && error.empty()) error = std::string(RSVG_LIBRARY) + " has no " + name;
    return out != nullptr;
}

// Loaded once, from whichever thread asks first; never unloaded (GLib cannot be).
const Rsvg& Library() {
    // The language runs a local static's initialiser once and makes other threads wait for it, so
    // no caller sees a half-filled table. A failed load is kept too and is not tried again.
    static const Rsvg rsvg = [] {
        Rsvg r;
        // RTLD_NOW makes unresolved symbols fail here rather than in the middle of a drawing;
        // RTLD_LOCAL keeps the library's symbols out of the lookups of libraries loaded later.
        void* library = dlopen(RSVG_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            r.error = std::string("the SVG renderer ") + RSVG_LIBRARY + " cannot be loaded (" + (why ? why : "not found") +
                      "); install librsvg2-2";
        } else {
            // The GLib, GIO and cairo functions come from the libraries librsvg itself brought in.
            bool ok = Bind(library, "rsvg_handle_new_from_stream_sync", r.newFromStreamSync, r.error);
            // `&=` does not short-circuit, so the remaining symbols are still looked up after a
            // failure, while `ok` stays false.
            ok &= Bind(library, "rsvg_handle_get_intrinsic_size_in_pixels", r.intrinsicSizeInPixels, r.error);
            ok &= Bind(library, "rsvg_handle_get_intrinsic_dimensions", r.intrinsicDimensions, r.error);
            ok &= Bind(library, "rsvg_handle_render_document", r.renderDocument, r.error);
            ok &= Bind(library, "g_object_unref", r.objectUnref, r.error);
            ok &= Bind(library, "g_error_free", r.errorFree, r.error);
            ok &= Bind(library, "g_memory_input_stream_new_from_data", r.memoryInputStreamNewFromData, r.error);
            ok &= Bind(library, "g_file_new_for_path", r.fileNewForPath, r.error);
            ok &= Bind(library, "cairo_image_surface_create_for_data", r.imageSurfaceCreateForData, r.error);
            ok &= Bind(library, "cairo_surface_status", r.surfaceStatus, r.error);
            ok &= Bind(library, "cairo_surface_destroy", r.surfaceDestroy, r.error);
            ok &= Bind(library, "cairo_surface_flush", r.surfaceFlush, r.error);
            ok &= Bind(library, "cairo_create", r.create, r.error);
            ok &= Bind(library, "cairo_destroy", r.destroy, r.error);
            r.loaded = ok;
            if (!ok) r.error = "the SVG renderer is not usable: " + r.error;
        }
        return r;
    }();
    return rsvg;
}

// unique_ptr calls this only for a non-null handle, and such a handle can only have come from a
// loaded library, so objectUnref is set.
struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { Library().objectUnref(handle); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleDeleter>;

void SetError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

// Takes over the error: the message is copied before the GError is freed, so the caller must not
// touch it again. A null error gives "unknown error".
std::string TakeGError(GError* gerror) {
    std::string message = gerror && gerror->message ? gerror->message : "unknown error";
    if (gerror) Library().errorFree(gerror);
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
    const Rsvg& rsvg = Library();
    // Tested before anything is read, because every call below goes through the table's pointers.
    if (!rsvg.loaded) {
        SetError(error, "svg: cannot load '" + path + "': " + rsvg.error);
        return nullptr;
    }
    size_t size = 0;
    void* data = SDL_LoadFile(path.c_str(), &size);
    if (!data) {
        SetError(error, "svg: cannot open '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    // The null last argument means the stream only borrows `data` and will not free it. The buffer
    // must therefore outlive the stream, which is why SDL_free comes after the stream's unref.
    GInputStream* stream = rsvg.memoryInputStreamNewFromData(data, static_cast<gssize>(size), nullptr);
    GFile* base = rsvg.fileNewForPath(path.c_str());
    GError* gerror = nullptr;
    // The synchronous call reads the stream to its end before returning, so the handle does not
    // need the stream or the buffer afterwards.
    HandlePtr handle(rsvg.newFromStreamSync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &gerror));
    rsvg.objectUnref(base);
    rsvg.objectUnref(stream);
    SDL_free(data);
    if (!handle) {
        SetError(error, "svg: cannot load '" + path + "': " + TakeGError(gerror));
        return nullptr;
    }
    return handle;
}

// Gives the size of a parsed drawing. Without absolute lengths, a viewBox of "0 0 64 32" gives 64
// by 32; with no viewBox either, there is no positive size and the check at the end reports it.
std::optional<SvgSize> SizeOf(RsvgHandle* handle, const std::string& path, std::string* error) {
    double width = 0.0;
    double height = 0.0;
    // Absolute width/height win; otherwise the viewBox gives the size in user units (= px).
    if (!Library().intrinsicSizeInPixels(handle, &width, &height)) {
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength w{}, h{};
        RsvgRectangle viewBox{};
        Library().intrinsicDimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
        if (hasViewBox) {
            width = viewBox.width;
            height = viewBox.height;
        }
    }
    // Written as !(x > 0) so that NaN, which fails every comparison, is refused along with zero
    // and negative sizes.
    if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height)) {
        SetError(error, "svg: '" + path + "' has no usable size (give it width/height or a viewBox)");
        return std::nullopt;
    }
    return SvgSize{width, height};
}

// The start of a file: enough for any root element of ours (a title or comments may come first).
constexpr size_t ROOT_BYTES = 4096;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A length in px, or a plain number; anything else (units, percentages, entities) is not plain.
std::optional<double> PlainLength(std::string_view value) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
    double number = 0.0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be used up: "24px" and " 24 " give 24, while "50%" stops at the percent
    // sign and "2em" at the "e", so both are refused.
    if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return number;
}

// "min-x min-y width height", separated by spaces or commas: the last two.
std::optional<SvgSize> ViewBoxSize(std::string_view value) {
    // All four numbers must parse although only the last two are kept: "0 0 64 32" and "0,0,64,32"
    // both give 64 by 32.
    double numbers[4] = {};
    const char* p = value.data();
    const char* end = p + value.size();
    for (double& number : numbers) {
        while (p < end && (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
        const auto [next, ec] = std::from_chars(p, end, number);
        if (ec != std::errc()) return std::nullopt;
        p = next;
    }
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    // Anything but white space after the fourth number makes the value malformed.
    if (p != end) return std::nullopt;
    return SvgSize{numbers[2], numbers[3]};
}

// from_chars also accepts "inf" and "nan", so a value that parsed can still be no size at all.
bool Usable(const SvgSize& size) {
    return size.width > 0.0 && size.height > 0.0 && std::isfinite(size.width) && std::isfinite(size.height);
}

} // namespace

// The first call loads the library if nothing has yet, so it can be slow; later calls only read
// the stored result.
bool SvgDocument::CanRasterize(std::string* error) {
    const Rsvg& rsvg = Library();
    if (!rsvg.loaded) SetError(error, rsvg.error);
    return rsvg.loaded;
}

// A small scanner that eats `text` from the front: first the prolog, then the root's attributes
// one by one. It returns nothing at the first thing it does not fully understand. For LoadDeferred
// that costs only a full parse, whereas a wrong size would stay with the document, so doubtful
// input must be refused rather than guessed at.
std::optional<SvgSize> SvgDocument::SizeFromRoot(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    auto skipSpace = [&] {
        while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    };
    // Drops everything up to and including `end`. When `end` is not found it returns false and
    // leaves `text` as it was.
    auto skipPast = [&](std::string_view end) {
        const size_t at = text.find(end);
        if (at == std::string_view::npos) return false;
        text.remove_prefix(at + end.size());
        return true;
    };
    // A UTF-8 byte order mark may come before the first markup.
    if (StartsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
    // The prolog: declarations, comments and a document type without an internal subset (whose
    // entities could stand for anything further on).
    for (;;) {
        skipSpace();
        if (StartsWith(text, "<?")) {
            if (!skipPast("?>")) return std::nullopt;
        } else if (StartsWith(text, "<!--")) {
            if (!skipPast("-->")) return std::nullopt;
        } else if (StartsWith(text, "<!DOCTYPE")) {
            // A '[' before the first '>' opens an internal subset, which is refused.
            const size_t close = text.find('>');
            if (close == std::string_view::npos || text.substr(0, close).find('[') != std::string_view::npos) return std::nullopt;
            text.remove_prefix(close + 1);
        } else {
            break;
        }
    }
    // The character after "<svg" must end the name, or an element such as "<svgx" would pass for
    // the root. The length test comes first so that text[4] exists.
    if (!StartsWith(text, "<svg") || text.size() < 5 || !(isSpace(text[4]) || text[4] == '>' || text[4] == '/')) return std::nullopt;
    text.remove_prefix(4);
    std::optional<std::string_view> width, height, viewBox;
    for (;;) {
        skipSpace();
        if (text.empty()) return std::nullopt;  // the start tag does not end within the text
        if (text.front() == '>' || StartsWith(text, "/>")) break;
        // Everything up to the next '=' is taken as the attribute's name. If the tag ends before
        // that '=', the name picks up a '>', a space or a quote and the check below refuses it.
        const size_t eq = text.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        std::string_view name = text.substr(0, eq);
        while (!name.empty() && isSpace(name.back())) name.remove_suffix(1);
        if (name.empty() || name.find_first_of(" \t\n\r<>/\"'") != std::string_view::npos) return std::nullopt;
        text.remove_prefix(eq + 1);
        skipSpace();
        if (text.empty() || (text.front() != '"' && text.front() != '\'')) return std::nullopt;
        const char quote = text.front();
        // The search starts at 1 to pass over the opening quote. Only the same kind of quote
        // closes the value, so the other kind may appear inside it.
        const size_t close = text.find(quote, 1);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view value = text.substr(1, close - 1);
        text.remove_prefix(close + 1);
        // An '&' may start an entity that is not expanded here, and a raw '<' is not allowed in an
        // attribute value. This holds for attributes that are otherwise skipped as well.
        if (value.find_first_of("&<") != std::string_view::npos) return std::nullopt;
        // Only three attributes matter; others, such as xmlns, get no slot and are passed over
        // once their syntax has been checked.
        std::optional<std::string_view>* slot = name == "width" ? &width : name == "height" ? &height : name == "viewBox" ? &viewBox : nullptr;
        if (!slot) continue;
        if (*slot) return std::nullopt;  // twice: not well formed
        *slot = value;
    }
    std::optional<SvgSize> size;
    // With both given, the viewBox is ignored even if one of them is not plain: width="100%"
    // leaves `size` empty. With only one given, neither branch runs, and the result is again
    // nothing.
    if (width && height) {
        const auto w = PlainLength(*width), h = PlainLength(*height);
        if (w && h) size = SvgSize{*w, *h};
    } else if (!width && !height && viewBox) {
        // Width and height default to 100 %: the viewBox gives the size.
        size = ViewBoxSize(*viewBox);
    }
    if (!size || !Usable(*size)) return std::nullopt;
    return size;
}

// Builds the document without a handle when the root gives the size. The librsvg library is then
// not loaded until something is drawn, and a fault past the root goes unnoticed until then.
std::shared_ptr<const SvgDocument> SvgDocument::LoadDeferred(const std::string& path, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        SetError(error, "svg: cannot open '" + path + "': no such file");
        return nullptr;
    }
    std::string start(ROOT_BYTES, '\0');
    size_t got = 0;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
        // One read may return fewer bytes than asked for, so reading goes on until the buffer is
        // full or a read gives nothing. A file shorter than the buffer is normal; the resize below
        // cuts off the unused zeros.
        for (size_t n = 0; got < start.size() && (n = SDL_RWread(rw, start.data() + got, 1, start.size() - got)) > 0;) got += n;
        SDL_RWclose(rw);
    } else {
        SetError(error, "svg: cannot open '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    start.resize(got);
    if (const std::optional<SvgSize> size = SizeFromRoot(start)) {
        return std::shared_ptr<const SvgDocument>(new SvgDocument(path, nullptr, *size));
    }
    return Load(path, error);
}

std::shared_ptr<const SvgDocument> SvgDocument::Load(const std::string& path, std::string* error) {
    HandlePtr handle = Open(path, error);
    if (!handle) return nullptr;
    std::optional<SvgSize> size = SizeOf(handle.get(), path, error);
    if (!size) return nullptr;
    // release() hands the handle to the document, whose destructor unrefs it. The constructor is
    // private, so make_shared could not call it.
    return std::shared_ptr<const SvgDocument>(new SvgDocument(path, handle.release(), *size));
}

SvgDocument::SvgDocument(std::string path, RsvgHandle* handle, SvgSize size) : _path(std::move(path)), _size(size) {
    // A null handle must stay off the list, since TakeHandle would return it as if it were parsed.
    if (handle) _idle.push_back(handle);
}

SvgDocument::~SvgDocument() {
    // Frees only the handles on the list, so each one taken must have been given back by now. A
    // deferred document that was never drawn has none, and the library is not loaded just to
    // destroy it.
    for (RsvgHandle* handle : _idle) Library().objectUnref(handle);
}

// Gives the caller sole use of a handle until GiveBack, or null with `error` set when parsing
// fails. The lock covers only the list and is released before Open, so a slow parse does not hold
// up other threads.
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

// Handles from extra parses join the list as well, so it grows to the largest number of renders
// that ran at once and keeps them for later calls.
void SvgDocument::GiveBack(RsvgHandle* handle) const {
    std::lock_guard lock(_handles);
    _idle.push_back(handle);
}

// Fills in the edges given as 0, in place. For a 100 by 50 document, 40 by 0 becomes 40 by 20, and
// 0 by 0 becomes 100 by 50. Two nonzero edges are kept even when they do not match the document's
// shape.
bool SvgDocument::PixelSize(int& width, int& height, std::string* error) const {
    if (width < 0 || height < 0 || width > SvgRasterizer::MAX_EDGE || height > SvgRasterizer::MAX_EDGE) {
        SetError(error, "svg: bad size " + std::to_string(width) + "x" + std::to_string(height) + " for '" + _path +
                            "' (each edge 0.." + std::to_string(SvgRasterizer::MAX_EDGE) + ")");
        return false;
    }
    const double aspect = _size.width / _size.height;
    if (width == 0 && height == 0) {
        // Rounds up so that a fractional edge is not cut off, 64.2 giving 65. The small allowance
        // keeps floating-point noise from adding a pixel: 64.0000001 stays 64.
        width = static_cast<int>(std::ceil(_size.width - 1e-6));
        height = static_cast<int>(std::ceil(_size.height - 1e-6));
    } else if (height == 0) {
        height = static_cast<int>(std::lround(width / aspect));
    } else if (width == 0) {
        width = static_cast<int>(std::lround(height * aspect));
    }
    // Rounding can reach 0 for very thin drawings: 1000 by 1 at width 100 gives a height of 0.1,
    // which becomes 0 and is raised to 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Checked a second time because a derived edge can pass the limit although the given one did
    // not. On this failure the arguments already hold the derived size.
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
    // The cast comes first so that the whole product is computed in size_t and not in int.
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    if (!RasterizeRows(image, 0, image.height, error)) return std::nullopt;
    return image;
}

// The image is the whole picture here, so the part starts at 0,0 and the full size is the image's
// own.
bool SvgDocument::RasterizeRows(RasterImage& image, int firstRow, int endRow, std::string* error) const {
    return RasterizePartRows(image, 0, 0, image.width, image.height, firstRow, endRow, error);
}

// Rows count from the top of the part, not of the full picture. With left 10, top 20 and firstRow
// 5, the viewport starts at -10,-25 but keeps its full size, so the scale is the same in each band
// and the bands meet without a seam. Threads drawing disjoint bands write to disjoint bytes of
// `image`.
bool SvgDocument::RasterizePartRows(RasterImage& image, int left, int top, int fullWidth, int fullHeight, int firstRow,
                                    int endRow, std::string* error) const {
    const int width = image.width, height = image.height;
    if (left < 0 || top < 0 || fullWidth < left + width || fullHeight < top + height) {
        SetError(error, "svg: a " + std::to_string(width) + "x" + std::to_string(height) + " part at " + std::to_string(left) +
                            "," + std::to_string(top) + " lies outside the " + std::to_string(fullWidth) + "x" +
                            std::to_string(fullHeight) + " picture of '" + _path + "'");
        return false;
    }
    // firstRow is clamped first and then serves as the lower bound for endRow, so `rows` cannot be
    // negative. A band that ends up empty succeeds without taking a handle.
    firstRow = std::clamp(firstRow, 0, height);
    endRow = std::clamp(endRow, firstRow, height);
    const int rows = endRow - firstRow;
    if (rows == 0) return true;
    // Cairo is given a bare pointer and cannot check its length, so a buffer of the wrong size
    // must be stopped here.
    if (image.rgba.size() != static_cast<size_t>(width) * height * 4) {
        SetError(error, "svg: the picture for '" + _path + "' is not " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    // Cairo draws straight into the picture's rows (premultiplied ARGB in native-endian words),
    // which are then turned into straight RGBA in place: no second buffer of the band's size.
    uint8_t* rowsStart = image.rgba.data() + static_cast<size_t>(firstRow) * width * 4;
    // Cairo blends onto what is already there, so old pixels would show through the clear parts of
    // the drawing.
    std::fill(rowsStart, rowsStart + static_cast<size_t>(rows) * width * 4, 0);
    RsvgHandle* handle = TakeHandle(error);
    if (!handle) return false;
    const Rsvg& rsvg = Library();
    // The surface borrows these rows and does not own them. Cairo wants a stride that suits the
    // format; at four bytes a pixel, width * 4 has no padding and matches the layout of `image`.
    cairo_surface_t* surface = rsvg.imageSurfaceCreateForData(rowsStart, CAIRO_FORMAT_ARGB32, width, rows, width * 4);
    // On failure Cairo returns a surface in an error state rather than null, so it is still
    // destroyed, and the handle goes back to the list.
    if (rsvg.surfaceStatus(surface) != CAIRO_STATUS_SUCCESS) {
        rsvg.surfaceDestroy(surface);
        GiveBack(handle);
        SetError(error, "svg: cannot draw a " + std::to_string(width) + "x" + std::to_string(rows) + " picture of '" + _path + "'");
        return false;
    }
    cairo_t* cr = rsvg.create(surface);
    // The whole picture's viewport, moved so that these rows of the part land on the surface.
    RsvgRectangle viewport{-static_cast<double>(left), -static_cast<double>(top + firstRow), static_cast<double>(fullWidth),
                           static_cast<double>(fullHeight)};
    GError* gerror = nullptr;
    const bool rendered = rsvg.renderDocument(handle, cr, &viewport, &gerror);
    // Rendering is over, whether it worked or not, so another thread may have the handle while
    // this one converts its pixels.
    GiveBack(handle);
    rsvg.destroy(cr);
    // Makes Cairo finish any pending drawing into the buffer before the loop below reads it
    // directly.
    rsvg.surfaceFlush(surface);
    rsvg.surfaceDestroy(surface);
    if (!rendered) {
        SetError(error, "svg: cannot render '" + _path + "': " + TakeGError(gerror));
        return false;
    }
    // Each pixel is read as one native word, so the shifts find the channels on either byte order.
    // All four are held in locals before the bytes are written back over the same place as R, G,
    // B, A.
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
        // Undoes the premultiplication, with a / 2 added to round to nearest: a red of 64 at alpha
        // 128 gives (16320 + 64) / 128 = 128. The cap at 255 covers a channel larger than its
        // alpha, which would otherwise wrap when cut to a byte.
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
