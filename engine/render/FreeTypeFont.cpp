/*
 * Measures and rasterises single lines of text with FreeType, caching each glyph by its index.
 * Load reads a font file into shared bytes, and Open builds a sized face over them. Lay walks the
 * text with a fractional pen and works out the bounding box; Width returns that box's width, and
 * Render uses the same layout to place pixels, so measured and drawn text agree. Glyph metrics are
 * cached while laying out, but coverage is rasterised only when a glyph is first rendered. Loading
 * a glyph overwrites the face's single slot, so its values are copied out before the next load.
 */
#include "engine/render/FreeTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_ADVANCES_H

#include <algorithm>
#include <climits>
#include <mutex>

#include "engine/render/Utf8.h"

namespace engine {
namespace {

// 26.6 fixed point to whole pixels.
constexpr long Floor(long v) { return (v & -64) / 64; }
// Adding 63 before flooring rounds up: 65, just over one pixel, gives 2, while 64 gives 1.
constexpr long Ceil(long v) { return Floor(v + 63); }

// Metrics and Draw must load with the same flags, or a glyph would be measured with one hinting
// and drawn with another.
constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;
// Text wider than this is not drawn: the surface would not fit in memory or in an int.
constexpr long MAX_SIDE = 1 << 14;

// One FreeType library for the process. It is never released: fonts live in the process-wide
// FontLibrary until exit.
FT_Library Library() {
    static FT_Library library = nullptr;
    static std::once_flag once;
    // A failed start is not retried: the pointer stays null and every later Open reports it.
    std::call_once(once, [] {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    });
    return library;
}

std::string FreeTypeError(const char* what, FT_Error error) {
    // Debian's FreeType has no error strings built in; the common ones are named here.
    const char* text = FT_Error_String(error);
    if (!text && error == FT_Err_Unknown_File_Format) text = "unknown file format";
    if (!text && error == FT_Err_Invalid_Stream_Operation) text = "the file is cut short or damaged";
    if (!text && error == FT_Err_Invalid_Argument) text = "no such face in the file";
    // An error with no text from FreeType or the cases above is shown by its number.
    return std::string(what) + ": " + (text ? text : "FreeType error " + std::to_string(error));
}

// Prefers a full Unicode character map, as SDL2_ttf does (a font's first map may be a symbol
// or Apple Roman one).
void ChooseCharmap(FT_Face face) {
    // The first map of each sort wins, and a Windows full-Unicode map (platform 3, encoding 10)
    // beats those accepted by the second test wherever it stands in the file. With neither
    // present, the face keeps whatever map FreeType selected on opening.
    FT_CharMap ucs4 = nullptr, bmp = nullptr;
    for (int i = 0; i < face->num_charmaps; ++i) {
        FT_CharMap map = face->charmaps[i];
        if (map->platform_id == 3 && map->encoding_id == 10) ucs4 = ucs4 ? ucs4 : map;
        if ((map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0)) ||
            (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0) {
            bmp = bmp ? bmp : map;
        }
    }
    if (FT_CharMap chosen = ucs4 ? ucs4 : bmp) FT_Set_Charmap(face, chosen);
}

} // namespace

// Returns null with `error` filled when the file cannot be opened or yields no bytes.
FreeTypeFont::Bytes FreeTypeFont::Load(const std::string& path, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = path + ": " + SDL_GetError();
        return nullptr;
    }
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    const Sint64 size = SDL_RWsize(rw);
    // The size is only a hint to save reallocations. SDL may report it as unknown (negative), so
    // the loop below reads until nothing more comes.
    if (size > 0 && size < INT_MAX) bytes->reserve(static_cast<size_t>(size));
    unsigned char buffer[1 << 16];
    size_t got = 0;
    while ((got = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) bytes->insert(bytes->end(), buffer, buffer + got);
    SDL_RWclose(rw);
    if (bytes->empty()) {
        error = path + ": empty or unreadable font file";
        return nullptr;
    }
    return bytes;
}

// Every failure fills `error` and returns null. Once the face exists, a failing step must also
// release it, because no FreeTypeFont owns it yet.
std::unique_ptr<FreeTypeFont> FreeTypeFont::Open(Bytes bytes, int pixelSize, int outline, std::string& error, long index) {
    if (!bytes || bytes->empty()) {
        error = "no font data";
        return nullptr;
    }
    if (pixelSize <= 0) {
        error = "font size " + std::to_string(pixelSize) + " is not above 0";
        return nullptr;
    }
    FT_Library library = Library();
    if (!library) {
        error = "FreeType cannot start";
        return nullptr;
    }
    FT_Face face = nullptr;
    // FreeType does not copy this buffer and keeps reading glyphs from it, so the bytes must
    // outlive the face; the font holds a share of them for that reason.
    if (FT_Error e = FT_New_Memory_Face(library, bytes->data(), static_cast<FT_Long>(bytes->size()), index, &face)) {
        error = FreeTypeError("not a font FreeType can read", e);
        return nullptr;
    }
    ChooseCharmap(face);
    // Without a dpi FreeType takes 72, where a point is a pixel.
    if (FT_Error e = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0)) {
        error = FreeTypeError("cannot set the font size", e);
        FT_Done_Face(face);
        return nullptr;
    }
    // The font now owns the face and releases it in its destructor. A negative outline counts as
    // none.
    return std::unique_ptr<FreeTypeFont>(new FreeTypeFont(std::move(bytes), face, std::max(0, outline)));
}

// Reads the scaled metrics, so the face must already have its size set.
FreeTypeFont::FreeTypeFont(Bytes bytes, FT_Face face, int outline) : _bytes(std::move(bytes)), _face(face), _outline(outline) {
    const FT_Fixed scale = face->size->metrics.y_scale;
    // Scalable faces give design units, which y_scale turns into 26.6 pixels. With 2048 units per
    // em at size 32 the scale is exactly 1.0, so an ascender of 1901 is 29.7 pixels and rounds up
    // to 30. The descender is normally negative, so subtracting it adds to the height.
    if (FT_IS_SCALABLE(face)) {
        _ascent = static_cast<int>(Ceil(FT_MulFix(face->ascender, scale)));
        _height = static_cast<int>(Ceil(FT_MulFix(face->ascender - face->descender, scale)));
        _lineSkip = static_cast<int>(Ceil(FT_MulFix(face->height, scale)));
    } else {
        // Bitmap-only faces carry metrics for the chosen size, already in 26.6, and one value
        // serves as both height and line skip.
        _ascent = static_cast<int>(Ceil(face->size->metrics.ascender));
        _height = _lineSkip = static_cast<int>(Ceil(face->size->metrics.height));
    }
}

// Asking for kerning has no effect on a face without kerning data that FreeType can read.
void FreeTypeFont::SetKerning(bool on) { _kerning = on && FT_HAS_KERNING(_face); }

FreeTypeFont::~FreeTypeFont() {
    // This body runs before the members are destroyed, so the face is gone before the font gives
    // up its share of the bytes.
    if (_face) FT_Done_Face(_face);
}

bool FreeTypeFont::HasGlyph(uint32_t codePoint) const { return FT_Get_Char_Index(_face, codePoint) != 0; }

// Returns the cached entry, or loads the glyph and caches its box and advance without coverage. A
// failed load returns null and is not cached, so the next request tries again.
FreeTypeFont::Glyph* FreeTypeFont::Metrics(unsigned index) {
    if (auto it = _glyphs.find(index); it != _glyphs.end()) return &it->second;
    if (FT_Load_Glyph(_face, index, LOAD_FLAGS) != 0) return nullptr;
    const FT_GlyphSlot slot = _face->glyph;
    Glyph g;
    // FreeType places the glyph's pixels on loading (before any drawing).
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.rows = static_cast<int>(slot->bitmap.rows);
    // Light hinting keeps the design advances, fractional; glyphs are put at whole pixels only
    // when drawn, so a line's width grows as the design says.
    FT_Fixed advance = 0;
    // FT_Get_Advance answers in 16.16, and the shift by 10 with rounding turns that into 26.6: 9.5
    // pixels is 622592, which becomes 608, or 9.5 × 64. The fallback from the slot is already
    // 26.6.
    g.advance = FT_Get_Advance(_face, index, LOAD_FLAGS, &advance) == 0 ? static_cast<long>((advance + 512) >> 10)
                                                                         : static_cast<long>(slot->advance.x);
    return &_glyphs.emplace(index, std::move(g)).first->second;
}

// Fills the glyph's coverage once. `drawn` is set only at the end, so a glyph that failed part way
// is attempted again next time.
bool FreeTypeFont::Draw(unsigned index, Glyph& glyph) {
    if (glyph.drawn) return true;
    // The slot may hold another glyph by now, since Metrics has usually run for the whole line
    // first.
    if (FT_Load_Glyph(_face, index, LOAD_FLAGS) != 0) return false;
    FT_GlyphSlot slot = _face->glyph;
    FT_Glyph stroked = nullptr;
    const FT_Bitmap* bitmap = nullptr;
    // Only vector glyphs can be stroked; a glyph stored as a bitmap is drawn plain even when an
    // outline is asked for.
    if (_outline > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (FT_Get_Glyph(slot, &stroked) != 0) return false;
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(Library(), &stroker) == 0) {
            // The radius is in 26.6, so an outline of 2 pixels is passed as 128.
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(_outline) * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph_Stroke(&stroked, stroker, 1);
            FT_Stroker_Done(stroker);
        }
        // On success the final 1 frees the source glyph and puts the bitmap glyph in `stroked`; on
        // failure the source is still there and has to be freed here.
        if (FT_Glyph_To_Bitmap(&stroked, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
            FT_Done_Glyph(stroked);
            return false;
        }
        const auto* drawn = reinterpret_cast<FT_BitmapGlyph>(stroked);
        bitmap = &drawn->bitmap;
        glyph.bitmapLeft = drawn->left;
        glyph.bitmapTop = drawn->top;
    } else {
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
        bitmap = &slot->bitmap;
        glyph.bitmapLeft = slot->bitmap_left;
        glyph.bitmapTop = slot->bitmap_top;
    }
    glyph.bitmapWidth = static_cast<int>(bitmap->width);
    glyph.bitmapRows = static_cast<int>(bitmap->rows);
    glyph.coverage.assign(static_cast<size_t>(glyph.bitmapWidth) * static_cast<size_t>(glyph.bitmapRows), 0);
    for (int row = 0; row < glyph.bitmapRows; ++row) {
        // Rows are stepped by pitch, which may include padding, and stored tightly packed at the
        // bitmap's width.
        const unsigned char* src = bitmap->buffer + static_cast<ptrdiff_t>(row) * bitmap->pitch;
        uint8_t* dst = glyph.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(glyph.bitmapWidth);
        for (int col = 0; col < glyph.bitmapWidth; ++col) {
            switch (bitmap->pixel_mode) {
            case FT_PIXEL_MODE_GRAY:
                // Bitmaps with fewer grey levels are stretched to the full range: with 16 levels,
                // the top value 15 becomes 255.
                dst[col] = bitmap->num_grays == 256 ? src[col]
                                                     : static_cast<uint8_t>(src[col] * 255 / std::max(1, bitmap->num_grays - 1));
                break;
            // One bit per pixel, leftmost in the high bit: column 10 is mask 0x20 of byte 1.
            case FT_PIXEL_MODE_MONO: dst[col] = (src[col / 8] & (0x80 >> (col % 8))) ? 255 : 0; break;
            default: break;  // colour or LCD pictures: not asked for, left blank
            }
        }
    }
    // `bitmap` points into this glyph on the stroked path, so it can be freed only after the copy.
    if (stroked) FT_Done_Glyph(stroked);
    glyph.drawn = true;
    return true;
}

// Places each glyph at an unrounded 26.6 pen position and grows a box around them all. Glyphs that
// cannot be loaded are skipped and take no room.
FreeTypeFont::Layout FreeTypeFont::Lay(const std::string& text) {
    Layout layout;
    long pen = 0;
    // Starting from the origin and the font's height means the box is at least one full line high,
    // even for low letters, and grows only for glyphs that stick out.
    int minX = 0, maxX = 0, minY = 0, maxY = _height;
    unsigned previous = 0;
    size_t i = 0;
    while (i < text.size()) {
        const uint32_t cp = utf8::Next(text, i);
        if (cp == 0xFEFF || cp == 0xFFFE) continue;  // byte-order marks take no room
        const unsigned index = FT_Get_Char_Index(_face, cp);
        const Glyph* g = Metrics(index);
        if (!g) continue;
        // Index 0 is the missing glyph, so no pair is adjusted on either side of it. Unfitted
        // kerning stays fractional, like the pen.
        if (_kerning && previous && index) {
            FT_Vector delta{0, 0};
            if (FT_Get_Kerning(_face, previous, index, FT_KERNING_UNFITTED, &delta) == 0) pen += delta.x;
        }
        previous = index;
        layout.placed.emplace_back(index, pen);
        const int x = static_cast<int>(Floor(pen)) + g->left;
        const int y = _ascent - g->top;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + g->width);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y + g->rows);
        pen += g->advance;
        // Stopping here bounds the work on very long text. The width already exceeds MAX_SIDE, so
        // Render will refuse the line.
        if (Floor(pen) > MAX_SIDE) break;
    }
    // The pen's end counts too: a line of spaces has a width.
    maxX = std::max(maxX, static_cast<int>(Floor(pen)));
    layout.width = maxX - minX;
    if (layout.width != 0) layout.width += 2 * _outline;
    layout.height = maxY - minY + 2 * _outline;
    // Shifts the box so that its top-left lands at 0,0. A first glyph reaching 2 pixels left of
    // the pen, with an outline of 1, gives an xStart of 3.
    layout.xStart = -minX + _outline;
    layout.yStart = -minY + _outline;
    return layout;
}

int FreeTypeFont::Width(const std::string& utf8) { return utf8.empty() ? 0 : Lay(utf8).width; }

// Returns a new surface that the caller must free, or null when the text is empty, has no width,
// is too large or the surface cannot be created.
SDL_Surface* FreeTypeFont::Render(const std::string& utf8) {
    if (utf8.empty()) return nullptr;
    const Layout layout = Lay(utf8);
    if (layout.width <= 0 || layout.height <= 0 || layout.width > MAX_SIDE || layout.height > MAX_SIDE) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // White everywhere, coverage in alpha only: the caller tints and blends.
    SDL_FillRect(surface, nullptr, 0x00FFFFFFu);
    for (const auto& [index, pen] : layout.placed) {
        Glyph* g = Metrics(index);
        if (!g || !Draw(index, *g)) continue;
        // bitmapLeft and bitmapTop come from the drawn bitmap, so for a stroked glyph they already
        // include its growth, which the outline margin in the layout makes room for.
        const int x0 = static_cast<int>(Floor(pen)) + layout.xStart + g->bitmapLeft;
        const int y0 = _ascent + layout.yStart - g->bitmapTop;
        // Rows and columns outside the surface are clipped: with y0 at -3, copying starts at row
        // 3.
        for (int row = std::max(0, -y0); row < g->bitmapRows && y0 + row < surface->h; ++row) {
            auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + (y0 + row) * surface->pitch);
            const uint8_t* src = g->coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(g->bitmapWidth);
            const int end = std::min(g->bitmapWidth, surface->w - x0);
            // Where glyphs overlap (kerned pairs, combining marks) the denser one shows. Every
            // pixel is white below its alpha, so the larger pixel is the larger alpha (and the
            // loop has no branch to keep the compiler from vectorising it).
            uint32_t* out = dst + x0;
            for (int col = std::max(0, -x0); col < end; ++col) {
                out[col] = std::max(out[col], (static_cast<uint32_t>(src[col]) << 24) | 0x00FFFFFFu);
            }
        }
    }
    return surface;
}

} // namespace engine
