#include "engine/render/FontLibrary.h"

#if !WIGDROP_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#if WIGDROP_FREETYPE_TEXT
#include "engine/render/FreeTypeFont.h"
#else
#include <SDL_ttf.h>
#endif
#if defined(__unix__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

// Probed through SDL's file access, as the fonts are then read.
bool IsFile(const std::string& p) {
    if (p.empty()) return false;
    SDL_RWops* rw = SDL_RWFromFile(p.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

// Asks fontconfig for the best match of a pattern such as "DejaVu Sans:bold". A build without
// fontconfig (a phone has none) finds fonts in the content or at their Debian paths only.
std::string FcMatch(const char* pattern) {
#if WIGDROP_NO_FONTCONFIG
    (void)pattern;
    return {};
#else
    if (!FcInit()) return {};
    std::string found;
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!query) return {};
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, query, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) found = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
    return IsFile(found) ? found : std::string{};
#endif
}

// A font shipped in the content (fonts/FILE), for platforms without fontconfig; then the usual
// Debian place; then whatever fontconfig knows by that family.
std::string FindFont(const char* shipped, std::initializer_list<const char*> paths, const char* pattern, const char* family) {
    if (Runtime::Exists()) {
        const std::string inContent = Runtime::Current().Content().Find(std::string("fonts/") + shipped);
        if (!inContent.empty()) return inContent;
    }
    for (const char* p : paths) {
        if (IsFile(p)) return p;
    }
    std::string found = FcMatch(pattern);
    // fontconfig always answers with something; only take it when it is the family we asked for.
    if (!found.empty() && found.find(family) != std::string::npos) return found;
    return {};
}

bool IsWide(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

} // namespace

#if WIGDROP_FREETYPE_TEXT
// FreeType alone; each font file is read once and shared by all its sizes.
class FontLibrary::Font {
public:
    static Font* Open(const std::string& path, int pixelSize, int outline) {
        static std::map<std::string, FreeTypeFont::Bytes> files;  // null: refused, reported once
        // No size is nothing to draw, not a fault of the file (a wrap width asked of size 0).
        if (pixelSize <= 0) return nullptr;
        std::string error;
        auto [it, first] = files.try_emplace(path);
        if (first) it->second = FreeTypeFont::Load(path, error);
        std::unique_ptr<FreeTypeFont> font = it->second ? FreeTypeFont::Open(it->second, pixelSize, outline, error) : nullptr;
        if (!font) {
            if (!error.empty()) Log::Error("fonts: cannot open " + path + ": " + error);
            it->second = nullptr;
            return nullptr;
        }
        return new Font(std::move(font));
    }
    bool HasGlyph(uint32_t cp) const { return _font->HasGlyph(cp); }
    int Width(const std::string& text) { return _font->Width(text); }
    int Ascent() const { return _font->Ascent(); }
    int Height() const { return _font->Height(); }
    int LineSkip() const { return _font->LineSkip(); }
    SDL_Surface* Render(const std::string& text) { return _font->Render(text); }

private:
    explicit Font(std::unique_ptr<FreeTypeFont> font) : _font(std::move(font)) {}
    std::unique_ptr<FreeTypeFont> _font;
};
#else
namespace {
// FreeType reads a face's glyphs from its stream as they are first needed: through a file, that
// is a seek and a read for every glyph (thousands as the first screen's labels are measured). A
// font file is mapped into memory once, as FreeType itself maps the files it opens, and every
// size opens over the mapping; mappings stay for the process, as the fonts do. A font that cannot
// be mapped (in an APK's assets) is read through SDL's file access.
SDL_RWops* OpenFontStream(const std::string& path) {
#if defined(__unix__)
    struct Mapping {
        const void* data = nullptr;
        size_t size = 0;
    };
    static std::map<std::string, Mapping> mapped;
    auto it = mapped.find(path);
    if (it == mapped.end()) {
        Mapping m;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size < INT32_MAX) {
            void* data = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED) m = {data, static_cast<size_t>(st.st_size)};
        }
        if (fd >= 0) ::close(fd);
        it = mapped.emplace(path, m).first;
    }
    if (it->second.data) return SDL_RWFromConstMem(it->second.data, static_cast<int>(it->second.size));
#endif
    return SDL_RWFromFile(path.c_str(), "rb");
}
} // namespace

// SDL2_ttf, shaping with harfbuzz.
class FontLibrary::Font {
public:
    static Font* Open(const std::string& path, int pixelSize, int outline) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            Log::Error(std::string("fonts: SDL_ttf cannot start: ") + TTF_GetError());
            return nullptr;
        }
        TTF_Font* font = nullptr;
        // Over SDL's file access, which also opens a font shipped in an APK's assets; the
        // stream is closed with the font.
        if (SDL_RWops* rw = OpenFontStream(path)) {
            font = TTF_OpenFontIndexRW(rw, 1, pixelSize, 0);
        } else {
            TTF_SetError("%s", SDL_GetError());
        }
        if (!font) {
            Log::Error("fonts: cannot open " + path + ": " + TTF_GetError());
            return nullptr;
        }
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
        return new Font(font);
    }
    ~Font() { TTF_CloseFont(_font); }
    bool HasGlyph(uint32_t cp) const { return TTF_GlyphIsProvided32(_font, cp) != 0; }
    int Width(const std::string& text) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(_font, text.c_str(), &w, &h) == 0 ? w : 0;
    }
    int Ascent() const { return TTF_FontAscent(_font); }
    int Height() const { return TTF_FontHeight(_font); }
    int LineSkip() const { return TTF_FontLineSkip(_font); }
    SDL_Surface* Render(const std::string& text) {
        static constexpr SDL_Color WHITE{255, 255, 255, 255};
        return TTF_RenderUTF8_Blended(_font, text.c_str(), WHITE);
    }

private:
    explicit Font(TTF_Font* font) : _font(font) {}
    TTF_Font* _font;
};
#endif

FontLibrary::Call::Call(FontLibrary& fonts, int& pixelSize) : _fonts(fonts) {
    pixelSize = std::min(pixelSize, MAX_PIXEL_SIZE);
    if (_fonts._depth++ == 0 && _fonts._fonts.size() >= MAX_OPEN_FONTS) {
        // Text tweened through many sizes would otherwise keep every size open. Fonts are only
        // held within an outermost call, so closing them all before one starts is safe.
        for (auto& [key, font] : _fonts._fonts) delete font;
        _fonts._fonts.clear();
    }
}

FontLibrary::Call::~Call() { --_fonts._depth; }

FontLibrary& FontLibrary::Instance() {
    // Kept for the whole process: fonts are closed by the operating system at exit, which
    // avoids closing them after the font backend's own static state is gone.
    static FontLibrary* instance = new FontLibrary();
    return *instance;
}

bool FontLibrary::Init() {
    if (_initDone) return _ok;
    _initDone = true;
    _paths[REGULAR] = FindFont("DejaVuSans.ttf", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, "DejaVu Sans", "DejaVuSans");
    _paths[BOLD] = FindFont("DejaVuSans-Bold.ttf", {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}, "DejaVu Sans:bold", "DejaVuSans-Bold");
    _paths[CJK] = FindFont("wqy-microhei.ttc", {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}, "WenQuanYi Micro Hei", "wqy-microhei");
    if (_paths[REGULAR].empty()) {
        Log::Error("fonts: DejaVu Sans not found (install fonts-dejavu-core, or ship DejaVuSans.ttf in the "
                   "content's fonts/); text is not drawn");
        return _ok = false;
    }
    if (_paths[BOLD].empty()) _paths[BOLD] = _paths[REGULAR];
    return _ok = true;
}

bool FontLibrary::Available() { return Init(); }

FontLibrary::Font* FontLibrary::Open(int face, int pixelSize, int outline) {
    const auto key = std::make_tuple(face, pixelSize, outline);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    Font* font = _paths[face].empty() ? nullptr : Font::Open(_paths[face], pixelSize, outline);
    _fonts[key] = font;
    return font;
}

std::vector<std::pair<int, std::string>> FontLibrary::Runs(const std::string& line, int pixelSize, bool bold) {
    std::vector<std::pair<int, std::string>> runs;
    const int primary = bold ? BOLD : REGULAR;
    Font* main = Open(primary, pixelSize, 0);
    Font* cjk = nullptr;
    size_t i = 0;
    while (i < line.size()) {
        const size_t start = i;
        const uint32_t cp = utf8::Next(line, i);
        int face = primary;
        if (main && !main->HasGlyph(cp)) {
            if (!cjk && !_paths[CJK].empty()) cjk = Open(CJK, pixelSize, 0);
            if (cjk && cjk->HasGlyph(cp)) {
                face = CJK;
            } else if (_paths[CJK].empty() && !_cjkReported && IsWide(cp)) {
                _cjkReported = true;
                Log::Error("fonts: no CJK font found (install fonts-wqy-microhei); such glyphs show as boxes");
            }
        }
        const std::string bytes = cp == 0xFFFD && line.compare(start, 3, "\xEF\xBF\xBD") != 0 ? "\xEF\xBF\xBD"
                                                                                              : line.substr(start, i - start);
        if (runs.empty() || runs.back().first != face) {
            runs.emplace_back(face, bytes);
        } else {
            runs.back().second += bytes;
        }
    }
    return runs;
}

int FontLibrary::LineWidth(const std::string& line, int pixelSize, bool bold) {
    int total = 0;
    for (const auto& [face, text] : Runs(line, pixelSize, bold)) {
        if (Font* f = Open(face, pixelSize, 0)) total += f->Width(text);
    }
    return total;
}

std::vector<std::string> FontLibrary::WrapLines(const std::string& text, int pixelSize, bool bold, float maxWidth) {
    const Call call(*this, pixelSize);
    std::vector<std::string> lines;
    size_t begin = 0;
    while (true) {
        const size_t nl = text.find('\n', begin);
        const std::string paragraph = text.substr(begin, nl == std::string::npos ? std::string::npos : nl - begin);
        if (maxWidth <= 0.0f || !Init()) {
            lines.push_back(paragraph);
        } else {
            // Break opportunities: spaces, and before and after every wide (CJK) glyph.
            std::vector<std::string> tokens;
            size_t i = 0;
            while (i < paragraph.size()) {
                const size_t start = i;
                const uint32_t cp = utf8::Next(paragraph, i);
                const std::string bytes = paragraph.substr(start, i - start);
                const bool space = cp == ' ';
                const bool wide = IsWide(cp);
                const bool joinable = !space && !wide && !tokens.empty() && !tokens.back().empty() &&
                                      tokens.back() != " " &&
                                      !IsWide([&] { size_t k = 0; return utf8::Next(tokens.back(), k); }());
                if (joinable) {
                    tokens.back() += bytes;
                } else {
                    tokens.push_back(bytes);
                }
            }
            std::string line;
            for (const std::string& token : tokens) {
                const std::string candidate = line + token;
                if (!line.empty() && token != " " && static_cast<float>(LineWidth(candidate, pixelSize, bold)) > maxWidth) {
                    while (!line.empty() && line.back() == ' ') line.pop_back();
                    lines.push_back(line);
                    line = token;
                } else if (!(line.empty() && token == " " && !lines.empty())) {
                    line = candidate;
                }
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        begin = nl + 1;
    }
    return lines;
}

Vector2 FontLibrary::Measure(const std::string& text, int pixelSize, bool bold, float maxWidth, float lineSpacing) {
    const Call call(*this, pixelSize);
    if (text.empty() || pixelSize <= 0 || !Init()) return {};
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize) + (bold ? 'b' : 'r') + std::to_string(std::bit_cast<uint32_t>(maxWidth)) + ',' +
           std::to_string(std::bit_cast<uint32_t>(lineSpacing));
    if (auto it = _measured.find(key); it != _measured.end()) return it->second;
    if (auto it = _measuredBefore.find(key); it != _measuredBefore.end()) {
        const Vector2 size = it->second;
        _measured.emplace(std::move(key), size);
        return size;
    }
    Font* main = Open(bold ? BOLD : REGULAR, pixelSize, 0);
    if (!main) return {};
    const auto lines = WrapLines(text, pixelSize, bold, maxWidth);
    int width = 0;
    for (const auto& l : lines) width = std::max(width, LineWidth(l, pixelSize, bold));
    const float skip = static_cast<float>(main->LineSkip()) * lineSpacing;
    const float height = skip * static_cast<float>(lines.size() - 1) + static_cast<float>(main->Height());
    const Vector2 size{static_cast<float>(width), height};
    if (_measured.size() >= MEASURE_CACHE_SIZE) {
        _measuredBefore.swap(_measured);
        _measured.clear();
    }
    _measured.emplace(std::move(key), size);
    return size;
}

FontLibrary::Block FontLibrary::Render(const std::string& text, int pixelSize, bool bold, int outline, float maxWidth,
                                       TextAlign align, float lineSpacing) {
    const Call call(*this, pixelSize);
    Block block;
    if (text.empty() || pixelSize <= 0 || !Init()) return block;
    Font* main = Open(bold ? BOLD : REGULAR, pixelSize, 0);
    if (!main) return block;
    const auto lines = WrapLines(text, pixelSize, bold, maxWidth);
    const Vector2 size = Measure(text, pixelSize, bold, maxWidth, lineSpacing);
    const int pad = std::max(0, outline);
    const int w = static_cast<int>(std::ceil(size.x)) + 2 * pad;
    const int h = static_cast<int>(std::ceil(size.y)) + 2 * pad;
    if (w <= 2 * pad || h <= 0) return block;
    block.pad = pad;
    block.fill = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block.fill) return block;
    SDL_FillRect(block.fill, nullptr, 0);
    if (pad > 0) {
        block.outline = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (block.outline) SDL_FillRect(block.outline, nullptr, 0);
    }
    const int ascent = main->Ascent();
    const float skip = static_cast<float>(main->LineSkip()) * lineSpacing;
    for (size_t li = 0; li < lines.size(); ++li) {
        const int lineWidth = LineWidth(lines[li], pixelSize, bold);
        int x = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (static_cast<int>(size.x) - lineWidth) / 2
                                                                           : static_cast<int>(size.x) - lineWidth;
        const int y = static_cast<int>(std::lround(skip * static_cast<float>(li)));
        for (const auto& [face, run] : Runs(lines[li], pixelSize, bold)) {
            Font* f = Open(face, pixelSize, 0);
            if (!f) continue;
            // Line the runs up on the primary font's baseline.
            const int dy = ascent - f->Ascent();
            const int runW = f->Width(run);
            if (SDL_Surface* s = f->Render(run)) {
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                SDL_Rect dst{x + pad, y + dy + pad, s->w, s->h};
                SDL_BlitSurface(s, nullptr, block.fill, &dst);
                SDL_FreeSurface(s);
            }
            if (block.outline) {
                if (Font* of = Open(face, pixelSize, pad)) {
                    if (SDL_Surface* s = of->Render(run)) {
                        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                        SDL_Rect dst{x, y + dy, s->w, s->h};
                        SDL_BlitSurface(s, nullptr, block.outline, &dst);
                        SDL_FreeSurface(s);
                    }
                }
            }
            x += runW;
        }
    }
    // Blending white over transparent black darkens the colour of edge pixels; the glyphs are
    // white everywhere, only their alpha matters.
    for (SDL_Surface* s : {block.fill, block.outline}) {
        if (!s) continue;
        for (int row = 0; row < s->h; ++row) {
            auto* px = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + row * s->pitch);
            for (int col = 0; col < s->w; ++col) px[col] |= 0x00FFFFFFu;
        }
    }
    return block;
}

} // namespace engine

