#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "engine/render/SvgDocument.h"
#include "engine/render/SvgRasterizer.h"

using engine::RasterImage;
using engine::SvgRasterizer;

namespace {

std::string Fixture(const char* name) { return std::string(WIGDROP_TEST_DIR) + "/engine/render/fixtures/" + name; }

std::array<int, 4> PixelAt(const RasterImage& image, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

void ExpectPixelNear(const RasterImage& image, int x, int y, std::array<int, 4> want) {
    const auto got = PixelAt(image, x, y);
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], 2) << "pixel (" << x << ", " << y << ") channel " << c;
}

} // namespace

TEST(SvgRasterizer, SizesFollowTheRequestAndKeepTheAspect) {
    struct Case {
        const char* file;
        int requestW, requestH, wantW, wantH;
    };
    const Case cases[] = {
        {"TwoHalves.svg", 0, 0, 40, 20},   // intrinsic size
        {"TwoHalves.svg", 80, 0, 80, 40},  // width given
        {"TwoHalves.svg", 0, 5, 10, 5},    // height given
        {"TwoHalves.svg", 7, 7, 7, 7},     // both given: exact
        {"TwoHalves.svg", 1, 0, 1, 1},     // never below one pixel
        {"ViewBoxOnly.svg", 0, 0, 30, 60}, // no width/height: the viewBox counts
        {"ViewBoxOnly.svg", 15, 0, 15, 30},
    };
    for (const Case& c : cases) {
        std::string error;
        auto image = SvgRasterizer::Rasterize(Fixture(c.file), c.requestW, c.requestH, &error);
        ASSERT_TRUE(image) << c.file << ": " << error;
        EXPECT_EQ(image->width, c.wantW) << c.file << " " << c.requestW << "x" << c.requestH;
        EXPECT_EQ(image->height, c.wantH) << c.file << " " << c.requestW << "x" << c.requestH;
        EXPECT_EQ(image->rgba.size(), static_cast<size_t>(c.wantW) * c.wantH * 4);
    }
}

TEST(SvgRasterizer, PixelsAreStraightRgba) {
    auto image = SvgRasterizer::Rasterize(Fixture("TwoHalves.svg"), 80, 0);
    ASSERT_TRUE(image);
    ExpectPixelNear(*image, 10, 20, {255, 0, 0, 255});
    // Half-transparent blue must come back as full blue at alpha 128, not premultiplied (0, 0, 128).
    ExpectPixelNear(*image, 70, 20, {0, 0, 255, 128});
    ExpectPixelNear(*image, 0, 0, {255, 0, 0, 255});
    ExpectPixelNear(*image, 79, 39, {0, 0, 255, 128});
}

TEST(SvgRasterizer, DifferentAspectIsFittedAndCentred) {
    // A 30x60 document in a 60x60 image: drawn 30 wide in the middle, transparent at the sides.
    auto image = SvgRasterizer::Rasterize(Fixture("ViewBoxOnly.svg"), 60, 60);
    ASSERT_TRUE(image);
    ExpectPixelNear(*image, 2, 10, {0, 0, 0, 0});
    ExpectPixelNear(*image, 30, 10, {0, 255, 0, 255});
    ExpectPixelNear(*image, 30, 50, {0, 0, 0, 0}); // lower half of the document is empty
    ExpectPixelNear(*image, 57, 10, {0, 0, 0, 0});
}

TEST(SvgRasterizer, IntrinsicSize) {
    auto size = SvgRasterizer::IntrinsicSize(Fixture("TwoHalves.svg"));
    ASSERT_TRUE(size);
    EXPECT_DOUBLE_EQ(size->width, 40.0);
    EXPECT_DOUBLE_EQ(size->height, 20.0);
    size = SvgRasterizer::IntrinsicSize(Fixture("ViewBoxOnly.svg"));
    ASSERT_TRUE(size);
    EXPECT_DOUBLE_EQ(size->width, 30.0);
    EXPECT_DOUBLE_EQ(size->height, 60.0);
}

TEST(SvgRasterizer, AParsedDocumentRasterisesAtEverySizeWithoutTheFile) {
    // Sprites are drawn at several scales from one parse; the file is not read again.
    namespace fs = std::filesystem;
    const fs::path copy = fs::temp_directory_path() / ("wigdrop-svg-" + std::to_string(getpid()) + ".svg");
    fs::copy_file(Fixture("TwoHalves.svg"), copy, fs::copy_options::overwrite_existing);
    const auto document = engine::SvgDocument::Load(copy.string());
    fs::remove(copy);
    ASSERT_TRUE(document);
    EXPECT_DOUBLE_EQ(document->Size().width, 40.0);
    for (int width : {80, 13}) {
        auto image = document->Rasterize(width, 0);
        auto fresh = SvgRasterizer::Rasterize(Fixture("TwoHalves.svg"), width, 0);
        ASSERT_TRUE(image && fresh) << width;
        EXPECT_EQ(image->height, fresh->height);
        EXPECT_EQ(image->rgba, fresh->rgba) << width;
    }
    std::string error;
    EXPECT_FALSE(document->Rasterize(SvgRasterizer::MAX_EDGE + 1, 0, &error));
    EXPECT_NE(error.find("bad size"), std::string::npos) << error;
}

TEST(SvgRasterizer, BadInputGivesAClearErrorAndNoImage) {
    struct Case {
        std::string path;
        int w, h;
        const char* wantInMessage;
    };
    const Case cases[] = {
        {Fixture("Missing.svg"), 10, 0, "no such file"},
        {Fixture(""), 10, 0, "no such file"}, // a directory is not an SVG file
        {Fixture("Broken.svg"), 10, 0, "cannot load"},
        {Fixture("NoSize.svg"), 10, 0, "no usable size"},
        {Fixture("TwoHalves.svg"), -1, 0, "bad size"},
        {Fixture("TwoHalves.svg"), 0, SvgRasterizer::MAX_EDGE + 1, "bad size"},
        {Fixture("ViewBoxOnly.svg"), SvgRasterizer::MAX_EDGE, 0, "above the limit"}, // would be twice as tall
    };
    for (const Case& c : cases) {
        std::string error;
        auto image = SvgRasterizer::Rasterize(c.path, c.w, c.h, &error);
        EXPECT_FALSE(image) << c.path;
        EXPECT_NE(error.find(c.wantInMessage), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << "message names the file: " << error;
        EXPECT_FALSE(SvgRasterizer::Rasterize(c.path, c.w, c.h)) << "also without an error string";
    }
    std::string error;
    EXPECT_FALSE(SvgRasterizer::IntrinsicSize(Fixture("Broken.svg"), &error));
    EXPECT_NE(error.find("Broken.svg"), std::string::npos) << error;
}
