#pragma once
// One face of a font file at one pixel size, drawn with FreeType alone: the text path of a port,
// which carries neither SDL2_ttf nor the harfbuzz (and, on Debian, glib) under it. Text is laid
// out left to right, glyph by glyph, at the design advances, kerned from the font's kerning table
// when asked; metrics, light hinting, glyph placement and the stroked outline are those of
// SDL2_ttf, so both draw the same picture.
// The font file's bytes are read once through SDL's file access (an APK's assets too) and shared
// by every size opened from them.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;

namespace engine {

class FreeTypeFont {
public:
    using Bytes = std::shared_ptr<const std::vector<unsigned char>>;

    /// A whole font file read through SDL_RWops; null (with `error` set) when it cannot be read.
    static Bytes Load(const std::string& path, std::string& error);
    /// Face `index` of the file at `pixelSize` pixels per em, its glyphs stroked by `outline`
    /// pixels when above 0 (drawn as the outline's whole area, as SDL2_ttf does). Null, with
    /// `error` set, for bytes that are not a font or a size FreeType refuses.
    static std::unique_ptr<FreeTypeFont> Open(Bytes bytes, int pixelSize, int outline, std::string& error, long index = 0);
    ~FreeTypeFont();
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;

    bool HasGlyph(uint32_t codePoint) const;
    /// Kerning from the font's 'kern' table (off by default: SDL2_ttf's harfbuzz, shaping without
    /// a script, does not kern DejaVu or WenQuanYi either, and both paths should look the same).
    void SetKerning(bool on);
    /// Pixels from the top of a line to its baseline, the line's height, and the distance
    /// between baselines (whole pixels, rounded up from the font's design metrics).
    int Ascent() const { return _ascent; }
    int Height() const { return _height; }
    int LineSkip() const { return _lineSkip; }

    /// Width of the picture Render draws for this UTF-8 text (0 when it is empty).
    int Width(const std::string& utf8);
    /// The text in white with straight alpha (ARGB8888), `Width` wide; null when it has no width.
    /// The caller frees the surface.
    SDL_Surface* Render(const std::string& utf8);

private:
    struct Glyph {
        // Placement of the unstroked glyph, which the picture's size is taken from.
        int left = 0, top = 0, width = 0, rows = 0;
        long advance = 0;  // 26.6 pixels
        bool drawn = false;
        // The drawn coverage (stroked when the font has an outline).
        int bitmapLeft = 0, bitmapTop = 0, bitmapWidth = 0, bitmapRows = 0;
        std::vector<uint8_t> coverage;
    };
    struct Layout {
        std::vector<std::pair<unsigned, long>> placed;  // glyph index, pen position (26.6)
        int width = 0, height = 0, xStart = 0, yStart = 0;
    };
    FreeTypeFont(Bytes bytes, FT_Face face, int outline);
    Glyph* Metrics(unsigned index);
    bool Draw(unsigned index, Glyph& glyph);
    Layout Lay(const std::string& utf8);

    Bytes _bytes;  // FreeType reads the face from these for as long as it is open
    FT_Face _face = nullptr;
    int _outline = 0;
    int _ascent = 0, _height = 0, _lineSkip = 0;
    bool _kerning = false;
    std::unordered_map<unsigned, Glyph> _glyphs;
};

} // namespace engine
