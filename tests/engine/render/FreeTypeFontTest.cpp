/*
 * Compares FreeTypeFont with SDL_ttf by drawing the same text with both, and checks kerning,
 * missing glyphs and bad input. The comparison gives both sides the same size, outline and light
 * hinting, then measures metrics, widths and the difference in alpha pixel by pixel. Opening a
 * font takes two steps that fail separately: Load reads the bytes and accepts even a file of plain
 * text, while Open rejects bytes that are not a font. The fonts come from fixed system paths, so
 * they must be installed for these tests to pass.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/render/FreeTypeFont.h"

using namespace engine;

namespace {

const std::string DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string WQY = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Frees a surface even when a failed ASSERT returns from the test early.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Points outside the surface count as transparent, so pictures whose widths differ by a pixel can
// be compared over the larger of the two. The surface must have 32-bit pixels with alpha in the
// top byte. Rows are stepped by pitch, since a row may be padded beyond its width.
uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    return static_cast<uint8_t>(row[x] >> 24);
}

class FreeTypeFontTest : public ::testing::Test {
protected:
    // SDL_ttf must be running before a test opens a font with it; asking TTF_WasInit first avoids
    // a second start.
    static void SetUpTestSuite() { ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true) << TTF_GetError(); }
};

// The port's text must look like the desktop's: same metrics, same width, and the same pixels
// within what light hinting and kerning from the font's table rather than its GPOS can move.
TEST_F(FreeTypeFontTest, DrawsAsSdlTtfDoes) {
    // One text to draw with both libraries; size and outline are in pixels, and an outline of 0
    // means none.
    struct Case {
        const std::string* file;
        int size;
        int outline;
        const char* text;
    };
    const Case cases[] = {
        {&DEJAVU, 40, 0, "Stage 12"},       {&DEJAVU, 22, 0, "Tap to start"},  {&DEJAVU, 64, 0, "AVAWAY To"},
        {&DEJAVU_BOLD, 48, 0, "CLEAR!"},    {&DEJAVU_BOLD, 30, 3, "Best 1234"}, {&DEJAVU, 17, 2, "jumpy (gj)"},
        {&WQY, 40, 0, "关卡选择"},          {&WQY, 26, 2, "第12关"},            {&DEJAVU, 12, 0, "ÄÖÜ é ñ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.file + " " + std::to_string(c.size) + "px outline " + std::to_string(c.outline) + " \"" + c.text + "\"");
        std::string error;
        auto bytes = FreeTypeFont::Load(*c.file, error);
        ASSERT_TRUE(bytes) << error;
        auto ours = FreeTypeFont::Open(bytes, c.size, c.outline, error);
        ASSERT_TRUE(ours) << error;
        TTF_Font* theirs = TTF_OpenFont(c.file->c_str(), c.size);
        ASSERT_TRUE(theirs) << TTF_GetError();
        // Hinting changes glyph shapes and can change advances, so it is set before anything is
        // measured or drawn.
        TTF_SetFontHinting(theirs, TTF_HINTING_LIGHT);
        if (c.outline > 0) TTF_SetFontOutline(theirs, c.outline);
        // Ascent leaves the outline out, while SDL_ttf's figure has it added twice: with an
        // outline of 3 theirs is 6 larger. Height and line skip must agree without such a
        // correction.
        EXPECT_EQ(ours->Ascent() + 2 * c.outline, TTF_FontAscent(theirs));
        EXPECT_EQ(ours->Height(), TTF_FontHeight(theirs));
        EXPECT_EQ(ours->LineSkip(), TTF_FontLineSkip(theirs));
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(theirs, c.text, &w, &h), 0);
        EXPECT_NEAR(ours->Width(c.text), w, 1);
        const Surface a(ours->Render(c.text));
        const Surface b(TTF_RenderUTF8_Blended(theirs, c.text, SDL_Color{255, 255, 255, 255}));
        // Closed before the next ASSERT, which could leave the test. The rendered surfaces hold
        // their own pixels and no longer need the font.
        TTF_CloseFont(theirs);
        ASSERT_TRUE(a && b);
        EXPECT_NEAR(a->w, b->w, 1);
        EXPECT_EQ(a->h, b->h);
        long total = 0, coverage = 0, far = 0;
        for (int y = 0; y < std::max(a->h, b->h); ++y) {
            for (int x = 0; x < std::max(a->w, b->w); ++x) {
                const int d = std::abs(AlphaAt(a.get(), x, y) - AlphaAt(b.get(), x, y));
                total += d;
                coverage += AlphaAt(b.get(), x, y);
                // Counts pixels that are off by more than a quarter of the alpha range, which a
                // low total alone could hide.
                if (d > 64) ++far;
            }
        }
        EXPECT_GT(coverage, 0);
        // Differences are a fraction of the ink, never a misplaced glyph.
        EXPECT_LT(static_cast<double>(total), 0.05 * static_cast<double>(coverage));
        // About one pixel in a hundred may be far off: a 200 x 50 picture must have fewer than
        // 102. The added 2 keeps the limit usable for very small pictures.
        EXPECT_LT(far, static_cast<long>(a->w) * a->h / 100 + 2);
    }
}

TEST_F(FreeTypeFontTest, KernsFromTheFontsTableOnlyWhenAsked) {
    std::string error;
    auto font = FreeTypeFont::Open(FreeTypeFont::Load(DEJAVU, error), 60, 0, error);
    ASSERT_TRUE(font) << error;
    const int apart = font->Width("AV");
    // The 2 pixels leave room for rounding. The kerned width must fall below the same margin, so
    // if the pair measures 80 unkerned, it must be under 78 with kerning on.
    EXPECT_GE(apart, font->Width("A") + font->Width("V") - 2) << "unkerned, as SDL2_ttf lays it out";
    font->SetKerning(true);
    EXPECT_LT(font->Width("AV"), apart - 2) << "A and V tuck into each other";
    EXPECT_TRUE(font->HasGlyph('A'));
    EXPECT_FALSE(font->HasGlyph(0x5173)) << "关 is not a DejaVu glyph";
}

TEST_F(FreeTypeFontTest, BadFontsAndTextAreRefusedOrSkipped) {
    std::string error;
    EXPECT_FALSE(FreeTypeFont::Load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;

    const std::filesystem::path junk = std::filesystem::path(testing::TempDir()) / "wigdrop-not-a-font.ttf";
    std::ofstream(junk) << "this is not a font file at all";
    auto bytes = FreeTypeFont::Load(junk.string(), error);
    ASSERT_TRUE(bytes) << error;
    // The failed load above left its message here; clearing it proves that the next one comes from
    // Open.
    error.clear();
    EXPECT_FALSE(FreeTypeFont::Open(bytes, 20, 0, error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(junk);

    auto font = FreeTypeFont::Open(FreeTypeFont::Load(DEJAVU, error), 20, 0, error);
    ASSERT_TRUE(font) << error;
    EXPECT_FALSE(FreeTypeFont::Open(FreeTypeFont::Load(DEJAVU, error), 0, 0, error)) << "no size";
    EXPECT_EQ(font->Width(""), 0);
    // Empty text gives null and not an empty surface, so a caller has to check before using the
    // result.
    EXPECT_EQ(font->Render(""), nullptr);
    // Broken UTF-8 draws replacement glyphs instead of reading past the text.
    const std::string broken = std::string("ok\xC3") + "\xFF\xE2\x82";
    // C3 announces a two-byte character that FF cannot complete, and E2 82 stops one byte short at
    // the end of the string. The bad bytes must still add width after "ok".
    EXPECT_GT(font->Width(broken), font->Width("ok"));
    const Surface s(font->Render(broken));
    EXPECT_TRUE(s);
    // A line of spaces still has its width (it is laid out between words).
    EXPECT_GT(font->Width("   "), 0);
}

} // namespace
