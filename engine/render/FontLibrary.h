#pragma once
// Text to pixels: DejaVu Sans (regular and bold) for Latin text and a CJK font
// (WenQuanYi Micro Hei) for every glyph the Latin font lacks, chosen glyph by glyph. Fonts are
// taken from the content's fonts/ folder when shipped there (DejaVuSans.ttf,
// DejaVuSans-Bold.ttf, wqy-microhei.ttc: platforms without fontconfig), else from their Debian
// paths, else through fontconfig by family (unless built without it), when first needed; a missing font is reported once. One process-wide instance: measuring works without a window.
// The glyphs are drawn by SDL2_ttf on the desktop, or by FreeType alone (FreeTypeFont) in a build
// configured with WIGDROP_FREETYPE_TEXT, which then needs neither SDL2_ttf nor its harfbuzz.
#include <SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Graphics.h"

namespace engine {

class FontLibrary {
public:
    static FontLibrary& Instance();

    struct Block {
        SDL_Surface* fill = nullptr;     // white glyphs, straight alpha (ARGB8888)
        SDL_Surface* outline = nullptr;  // white outline of the same size, when asked for
        int pad = 0;                     // pixels added on every side for the outline
    };
    /// The text laid out in lines (wrapped at maxWidth > 0) and aligned within the block.
    /// Empty Block when the text is empty or no font is available. The caller frees surfaces.
    /// Sizes are clamped to MAX_PIXEL_SIZE.
    Block Render(const std::string& text, int pixelSize, bool bold, int outline, float maxWidth, TextAlign align,
                 float lineSpacing);
    /// Width and height of the laid-out block (without outline padding).
    Vector2 Measure(const std::string& text, int pixelSize, bool bold, float maxWidth, float lineSpacing);
    bool Available();

    /// The lines the text wraps into (exposed for tests).
    std::vector<std::string> WrapLines(const std::string& text, int pixelSize, bool bold, float maxWidth);

private:
    enum Face { REGULAR, BOLD, CJK, FACE_COUNT };
    /// One face at one size, over the configured text backend.
    class Font;
    static constexpr size_t MAX_OPEN_FONTS = 48;
    static constexpr int MAX_PIXEL_SIZE = 1024;
    FontLibrary() = default;
    /// Marks a public call: clamps the size and trims the open fonts before the outermost one.
    class Call {
    public:
        Call(FontLibrary& fonts, int& pixelSize);
        ~Call();

    private:
        FontLibrary& _fonts;
    };
    friend class Call;
    bool Init();
    Font* Open(int face, int pixelSize, int outline);
    int LineWidth(const std::string& line, int pixelSize, bool bold);
    /// Runs of one face each.
    std::vector<std::pair<int, std::string>> Runs(const std::string& line, int pixelSize, bool bold);

    bool _initDone = false;
    bool _ok = false;
    std::string _paths[FACE_COUNT];
    bool _cjkReported = false;
    std::map<std::tuple<int, int, int>, Font*> _fonts;
    int _depth = 0;
    // Labels measure their text every frame to place it; the layout only changes with the text
    // or its size. Two generations: entries used in the last one survive the next swap, so
    // changing counters cannot grow the cache.
    static constexpr size_t MEASURE_CACHE_SIZE = 256;
    std::unordered_map<std::string, Vector2> _measured;
    std::unordered_map<std::string, Vector2> _measuredBefore;
};

} // namespace engine
