/*
 * Tests text measuring, wrapping and drawing from two sides: the sizes and lines that Graphics and
 * FontLibrary return, and the pixels of a rendered frame. A drawing test registers a UI pass or
 * adds a TextMesh, captures the world into a picture, and then searches part of it with Find. Most
 * checks are thresholds, because exact glyph pixels depend on the font. The exact comparisons are
 * kept for line splitting and for measuring the same text twice.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextMesh.h"

using namespace engine;
using namespace rendertest;

namespace {

// Starts inverted so that the first match sets all four edges through min and max. With no match,
// count stays 0 and the edges are meaningless, so check count before doing arithmetic on them.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
};

/// The extent of pixels matching `pred` inside [x0, x1) × [y0, y1).
template <class P>
Box Find(const Picture& pic, int x0, int y0, int x1, int y1, P pred) {
    Box b;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!pred(pic.At(x, y))) continue;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            // The far edges are the last matching pixel, not one past it: matches in columns 20 to
            // 59 give x1 - x0 = 39.
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
            ++b.count;
        }
    }
    return b;
}

// All three channels must be high, so white text matches while a black or pure red outline does
// not.
bool Bright(std::array<int, 3> c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }

TEST(Text, CjkGlyphsComeFromTheFallbackFont) {
    TextStyle style;
    style.fontSize = 40;
    // The CJK font's glyphs are a full em wide; a missing-glyph box of the Latin font is not.
    const Vector2 cjk = Graphics::MeasureText("关卡", style);
    // Two glyphs, each one em wide at size 40, make 2 × 40 = 80.
    EXPECT_NEAR(cjk.x, 80.0f, 8.0f);
    const Vector2 mixed = Graphics::MeasureText("关卡07", style);
    EXPECT_GT(mixed.x, cjk.x + 30.0f);

    RenderWorld w;
    const uint64_t pass = Graphics::AddRenderPass(Graphics::PASS_UI, [] {
        TextStyle s;
        s.fontSize = 40;
        Graphics::DrawText("关卡07", {20, 100}, s);
    });
    auto pic = w.Capture();
    // The pass was registered through a static Graphics call and not through w, so the test takes
    // it out by its id.
    Graphics::RemoveRenderPass(pass);
    // Text starts at x = 20 and the two CJK glyphs take about 80 pixels, so they end near 100,
    // where the search for the digits begins.
    const Box glyphs = Find(*pic, 20, 100, 100, 160, Bright);
    EXPECT_GT(glyphs.count, 200) << "strokes of 关卡";
    EXPECT_LT(glyphs.count, 80 * 50 / 2) << "not a filled box";
    EXPECT_GT(Find(*pic, 100, 100, 200, 160, Bright).count, 100) << "the digits";
}

TEST(Text, TextThroughManySizesKeepsWorking) {
    // Every size opens fonts; the library closes them in between so they do not pile up.
    TextStyle style;
    // Starting at zero makes the first size prove a positive width; after that each size must be
    // strictly wider than the one before.
    float last = 0.0f;
    for (int size = 8; size < 200; size += 2) {
        style.fontSize = static_cast<float>(size);
        const float w = Graphics::MeasureText("关卡 Wig", style).x;
        EXPECT_GT(w, last) << size;
        last = w;
    }
    RenderWorld w;
    const uint64_t pass = Graphics::AddRenderPass(Graphics::PASS_UI, [] {
        // Forty sizes, 10 to 127, are drawn within one pass, each with an outline. They overlap at
        // the origin, so the check below only asks for bright pixels and not for a shape.
        for (int size = 10; size < 130; size += 3) {
            TextStyle s;
            s.fontSize = static_cast<float>(size);
            s.outline = Color::Black();
            Graphics::DrawText("关卡", {0, 0}, s);
        }
    });
    auto pic = w.Capture();
    Graphics::RemoveRenderPass(pass);
    EXPECT_GT(Find(*pic, 0, 0, 300, 200, Bright).count, 100);
}

TEST(Text, LinesWrapAtSpacesAndBetweenCjkGlyphs) {
    FontLibrary& fonts = FontLibrary::Instance();
    TextStyle style;
    style.fontSize = 20;
    const float twoWords = Graphics::MeasureText("one two", style).x;
    // The limit is one unit more than "one two" needs, so that pair just fits and "three" moves
    // down. The space at the break belongs to neither line.
    EXPECT_EQ(fonts.WrapLines("one two three", 20, false, twoWords + 1.0f), (std::vector<std::string>{"one two", "three"}));
    // A width of 0 means no limit, which leaves only explicit line breaks to split the text.
    EXPECT_EQ(fonts.WrapLines("one two three", 20, false, 0.0f), (std::vector<std::string>{"one two three"}));
    EXPECT_EQ(fonts.WrapLines("a\nb", 20, false, 0.0f), (std::vector<std::string>{"a", "b"}));
    const float glyph = Graphics::MeasureText("关", style).x;
    // Room for 2.5 glyphs holds two whole ones, so six glyphs without a space become three pairs.
    EXPECT_EQ(fonts.WrapLines("关卡关卡关卡", 20, false, glyph * 2.5f), (std::vector<std::string>{"关卡", "关卡", "关卡"}));
    // A word longer than the width stays whole on its own line.
    EXPECT_EQ(fonts.WrapLines("extraordinarily x", 20, false, 30.0f), (std::vector<std::string>{"extraordinarily", "x"}));
    // Wrapping asked at no size draws nothing, and must not cost the fonts of every other size.
    EXPECT_EQ(fonts.WrapLines("one two", 0, false, 50.0f).size(), 1u);
    TextStyle fresh;
    fresh.fontSize = 23;
    EXPECT_GT(Graphics::MeasureText("wig drop", fresh).x, 40.0f);
    TextStyle wrapped = style;
    wrapped.maxWidth = twoWords + 1.0f;
    EXPECT_GT(Graphics::MeasureText("one two three", wrapped).y, 1.8f * Graphics::MeasureText("one", style).y);
}

TEST(Text, RemeasuringGivesTheSameLayoutForEachSizeAndStyle) {
    // Measures are kept between frames: each of these must still answer for its own style,
    // also after many other texts (changing counters) have gone through.
    struct Case {
        float size;
        bool bold;
        float maxWidth;
        float lineSpacing;
    };
    // The next three cases each change one field of the first, and the last changes only the line
    // spacing of the fourth. If kept measures ignored one of these fields, two cases would share
    // an answer.
    const std::vector<Case> cases{{20, false, 0, 1}, {20, true, 0, 1}, {21, false, 0, 1}, {20, false, 60, 1},
                                  {20, false, 60, 1.5f}};
    auto measure = [](const Case& c) {
        TextStyle s;
        s.fontSize = c.size;
        s.bold = c.bold;
        s.maxWidth = c.maxWidth;
        s.lineSpacing = c.lineSpacing;
        return Graphics::MeasureText("one two three", s);
    };
    std::vector<Vector2> first;
    for (const Case& c : cases) first.push_back(measure(c));
    EXPECT_GT(first[1].x, first[0].x) << "bold is wider";
    EXPECT_GT(first[2].x, first[0].x);
    EXPECT_GT(first[3].y, first[0].y * 1.8f) << "wrapped";
    EXPECT_GT(first[4].y, first[3].y);
    TextStyle counter;
    counter.fontSize = 20;
    // A thousand different strings at the size most cases use go through before the cases are
    // measured again.
    for (int i = 0; i < 1000; ++i) Graphics::MeasureText(std::to_string(i), counter);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(measure(cases[i]).x, first[i].x) << i;
        EXPECT_EQ(measure(cases[i]).y, first[i].y) << i;
    }
    EXPECT_LT(Graphics::MeasureText("1", counter).x, Graphics::MeasureText("1000", counter).x);
}

TEST(Text, OutlineAndAlignmentPlaceTheText) {
    RenderWorld w;
    Rect centred;
    // The lambda writes centred when the pass runs, so the rectangle may only be read after
    // Capture.
    const uint64_t pass = Graphics::AddRenderPass(Graphics::PASS_UI, [&] {
        TextStyle s;
        s.fontSize = 40;
        s.outline = Color{1, 0, 0, 1};
        s.outlineWidth = 3;
        Graphics::DrawText("HI", {20, 100}, s);
        TextStyle c;
        c.fontSize = 40;
        c.align = TextAlign::Center;
        c.valign = TextVAlign::Middle;
        centred = Graphics::DrawText("HI", {270, 480}, c);
    });
    auto pic = w.Capture();
    Graphics::RemoveRenderPass(pass);
    // The area starts 20 pixels above and to the left of the draw position, so an outline spilling
    // past it is still counted.
    const Box red = Find(*pic, 0, 80, 200, 180, [](auto c) { return c[0] > 200 && c[1] < 60 && c[2] < 60; });
    EXPECT_GT(red.count, 100) << "an outline around the glyphs";
    const Box white = Find(*pic, 150, 380, 390, 580, Bright);
    ASSERT_GT(white.count, 50);
    // The visible strokes get a wider tolerance than the returned rectangle below, since glyphs
    // need not fill their layout box evenly.
    EXPECT_NEAR((white.x0 + white.x1) / 2.0, 270.0, 4.0);
    EXPECT_NEAR(centred.x + centred.width / 2, 270.0f, 1.0f);
    EXPECT_NEAR(centred.y + centred.height / 2, 480.0f, 1.0f);
}

TEST(Text, TextMeshSitsOnItsAnchorAtTheCameraScale) {
    RenderWorld w;
    auto* text = w.Object("label", {0, 0, 0})->AddComponent<TextMesh>();
    text->SetText("WIG");
    text->SetFontSize(50);  // half a world unit = 50 pixels at 540 × 960
    text->SetAnchor(TextMesh::Anchor::MiddleCenter);
    w.Step();
    auto pic = w.Capture();
    const Box b = Find(*pic, 0, 300, 540, 660, Bright);
    ASSERT_GT(b.count, 100);
    EXPECT_NEAR((b.x0 + b.x1) / 2.0, 270.0, 4.0);
    const Bounds bounds = text->GetBounds();
    EXPECT_NEAR(bounds.center.x, 0.0f, 0.02f);
    // Fifty pixels for half a unit means 100 pixels per world unit, which turns the bounds into
    // pixels.
    EXPECT_NEAR(bounds.size.x * 100.0f, static_cast<float>(b.x1 - b.x0), 12.0f);

    text->SetAnchor(TextMesh::Anchor::UpperLeft);
    auto left = w.Capture();
    const Box l = Find(*left, 0, 300, 540, 660, Bright);
    // The label stands at the world origin, the middle of the picture at (270, 480). Anchored at
    // its upper left, it must lie to the right of and below that point; the upper limit of 280
    // also fails if nothing was drawn, because x0 would still be 1 << 30.
    EXPECT_GE(l.x0, 270);
    EXPECT_LE(l.x0, 280);
    EXPECT_GE(l.y0, 480);
}

} // namespace
