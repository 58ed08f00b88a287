/*
 * Checks the way from an SVG file to pixels: finding the document's size, choosing the picture's
 * size from a request, drawing it, and reporting what fails. SvgRasterizer does it in one call
 * from a path, while SvgDocument keeps a document so that it can be drawn at several sizes. A
 * document can also be loaded deferred, with its size read from the root element and its faults
 * showing only when it is drawn. The last test runs the game itself without a usable librsvg.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/SvgDocument.h"
#include "engine/render/SvgRasterizer.h"

using engine::RasterImage;
using engine::SvgRasterizer;

namespace {

// An empty name gives the fixtures folder itself, which the bad-input test uses as a path that is
// not a file.
std::string Fixture(const char* name) { return std::string(WIGDROP_TEST_DIR) + "/engine/render/fixtures/" + name; }

// Pixels lie row by row, four bytes each with no padding between rows: (10, 20) in a picture 80
// wide starts at byte (20 × 80 + 10) × 4 = 6440. The point must lie inside the picture.
std::array<int, 4> PixelAt(const RasterImage& image, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// Allows a difference of 2 in each channel, for rounding when colours are blended and turned back
// to straight alpha.
void ExpectPixelNear(const RasterImage& image, int x, int y, std::array<int, 4> want) {
    const auto got = PixelAt(image, x, y);
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], 2) << "pixel (" << x << ", " << y << ") channel " << c;
}

} // namespace

// A request of 0 leaves that edge open, and it follows from the other by the document's aspect: 80
// wide gives 80 × 20 / 40 = 40 high. One pixel wide would give half a pixel, which is raised to 1.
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
        // Four bytes a pixel and nothing more, which PixelAt relies on.
        EXPECT_EQ(image->rgba.size(), static_cast<size_t>(c.wantW) * c.wantH * 4);
    }
}

// The document is drawn 80 × 40, so its halves meet at column 40. The samples lie inside each half
// and in two opposite corners, where an offset or a soft outer edge would show.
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
    // The document takes columns 15 to 45, so 2 and 57 lie in the empty bands and 30 in the
    // drawing.
    ExpectPixelNear(*image, 2, 10, {0, 0, 0, 0});
    ExpectPixelNear(*image, 30, 10, {0, 255, 0, 255});
    ExpectPixelNear(*image, 30, 50, {0, 0, 0, 0}); // lower half of the document is empty
    ExpectPixelNear(*image, 57, 10, {0, 0, 0, 0});
}

// The second file has no width or height, so its size comes from the viewBox, as in the cases
// above.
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
    // Works on a copy, since the file is deleted before drawing and the fixture must stay.
    const fs::path copy = fs::temp_directory_path() / ("wigdrop-svg-" + std::to_string(getpid()) + ".svg");
    fs::copy_file(Fixture("TwoHalves.svg"), copy, fs::copy_options::overwrite_existing);
    const auto document = engine::SvgDocument::Load(copy.string());
    fs::remove(copy);
    ASSERT_TRUE(document);
    EXPECT_DOUBLE_EQ(document->Size().width, 40.0);
    // 80 doubles the document exactly; 13 would make it 6.5 high, so both ways must also round
    // alike.
    for (int width : {80, 13}) {
        auto image = document->Rasterize(width, 0);
        auto fresh = SvgRasterizer::Rasterize(Fixture("TwoHalves.svg"), width, 0);
        ASSERT_TRUE(image && fresh) << width;
        EXPECT_EQ(image->height, fresh->height);
        // Byte for byte: the same document at the same size leaves no room for a tolerance.
        EXPECT_EQ(image->rgba, fresh->rgba) << width;
    }
    std::string error;
    // The limit is checked on each request, not only when the document is loaded.
    EXPECT_FALSE(document->Rasterize(SvgRasterizer::MAX_EDGE + 1, 0, &error));
    EXPECT_NE(error.find("bad size"), std::string::npos) << error;
}

// Each case must give no picture, a reason, and the path in the message, so that one line in a log
// is enough to find the file.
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
        // The error string is optional, and a failure without one must still come back as no
        // picture.
        EXPECT_FALSE(SvgRasterizer::Rasterize(c.path, c.w, c.h)) << "also without an error string";
    }
    std::string error;
    // Broken.svg has a plain size in its root, so this failure shows that IntrinsicSize reads the
    // whole document.
    EXPECT_FALSE(SvgRasterizer::IntrinsicSize(Fixture("Broken.svg"), &error));
    EXPECT_NE(error.find("Broken.svg"), std::string::npos) << error;
}

// SizeFromRoot answers only when the start tag leaves no doubt, and otherwise gives no size
// instead of a guess, so that the caller turns to a full parse.
TEST(SvgDocument, TheRootElementGivesThePlainSizesAndLeavesTheRestToAFullParse) {
    struct Case {
        const char* text;
        double w, h;  // 0: not plain, a full parse decides
    };
    // Width and height win over the viewBox: the first case gives 260 × 280, not 10 × 10. A byte
    // order mark, declaration, comment and simple document type before the root are passed over,
    // and the viewBox may be split by commas or spaces. Entities, a doubled attribute, a prefixed
    // root name or only one of the two edges make the answer doubtful.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="260" height="280" viewBox="0 0 10 10"><path/></svg>)", 260, 280},
        {"\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- art -->\n<!DOCTYPE svg>\n<svg width='12.5px' height = '4' >", 12.5, 4},
        {R"(<svg viewBox="0,0 , 30 60">)", 30, 60},
        {R"(<svg width="100%" height="100%" viewBox="0 0 30 60">)", 0, 0},  // relative: the viewBox, as librsvg says
        {R"(<svg width="2em" height="20">)", 0, 0},
        {R"(<svg width="20" viewBox="0 0 30 60">)", 0, 0},
        {R"(<svg width="0" height="20">)", 0, 0},
        {R"(<svg width="&w;" height="20">)", 0, 0},
        {R"(<!DOCTYPE svg [<!ENTITY w "20">]><svg width="20" height="20">)", 0, 0},
        {R"(<svg width="20" width="30" height="20">)", 0, 0},
        {R"(<svg:svg width="20" height="20">)", 0, 0},
        {R"(<svg width="20" height="20")", 0, 0},  // the start tag is cut off
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        const auto size = engine::SvgDocument::SizeFromRoot(c.text);
        // A width of 0 in the table stands for no answer; it is not a size that could be returned.
        if (c.w == 0) {
            EXPECT_FALSE(size) << c.text;
        } else {
            ASSERT_TRUE(size) << c.text;
            EXPECT_DOUBLE_EQ(size->width, c.w) << c.text;
            EXPECT_DOUBLE_EQ(size->height, c.h) << c.text;
        }
    }
}

TEST(SvgDocument, EveryArtFileHasTheSameSizeReadFromItsRootAsFromAFullParse) {
    // The game reads art sizes from the root element alone, so a headless run never loads the
    // SVG renderer: art whose root does not give its size plainly would bring it back.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(WIGDROP_CONTENT_DIR) + "/art")) {
        if (entry.path().extension() != ".svg") continue;
        ++files;
        const std::string path = entry.path().string();
        std::string error;
        const auto full = engine::SvgDocument::Load(path, &error);
        ASSERT_TRUE(full) << error;
        std::ifstream in(path, std::ios::binary);
        // Only the first 4096 bytes are handed over, so the root's start tag has to end within
        // them: a tag that is cut off gives no size.
        std::string start(4096, '\0');
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        // Drops the unread rest for files shorter than the buffer, which would otherwise end in
        // zero bytes.
        start.resize(static_cast<size_t>(in.gcount()));
        const auto root = engine::SvgDocument::SizeFromRoot(start);
        ASSERT_TRUE(root) << path << ": its root element does not give the size plainly";
        EXPECT_DOUBLE_EQ(root->width, full->Size().width) << path;
        EXPECT_DOUBLE_EQ(root->height, full->Size().height) << path;
    }
    // Without this the test would pass on a folder that holds no SVG at all.
    EXPECT_GT(files, 0);
}

// A deferred document must not differ from a parsed one in what it draws, only in when a fault is
// found.
TEST(SvgDocument, ADeferredDocumentRasterisesAsAParsedOneAndShowsAFaultWhenItIsDrawn) {
    const auto deferred = engine::SvgDocument::LoadDeferred(Fixture("TwoHalves.svg"));
    const auto parsed = engine::SvgDocument::Load(Fixture("TwoHalves.svg"));
    ASSERT_TRUE(deferred && parsed);
    EXPECT_DOUBLE_EQ(deferred->Size().width, 40.0);
    // 33 wide makes the height 16.5, so the two must agree on the rounding as well as on the
    // pixels.
    const auto a = deferred->Rasterize(33, 0);
    const auto b = parsed->Rasterize(33, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->rgba, b->rgba);
    // Broken.svg's root gives its size; the fault after it shows when it is drawn.
    std::string error;
    const auto broken = engine::SvgDocument::LoadDeferred(Fixture("Broken.svg"), &error);
    ASSERT_TRUE(broken) << error;
    EXPECT_FALSE(broken->Rasterize(10, 0, &error));
    EXPECT_NE(error.find("cannot load"), std::string::npos) << error;
    // The file's name is still known at drawing time, long after the load call that was given the
    // path.
    EXPECT_NE(error.find("Broken.svg"), std::string::npos) << error;
    // Nothing to read, or a root without a plain size and no size anywhere: as Load.
    EXPECT_FALSE(engine::SvgDocument::LoadDeferred(Fixture("Missing.svg"), &error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
    // With no size in the root, loading has to settle the matter at once, so this fault is not put
    // off until drawing.
    EXPECT_FALSE(engine::SvgDocument::LoadDeferred(Fixture("NoSize.svg"), &error));
    EXPECT_NE(error.find("no usable size"), std::string::npos) << error;
}

TEST(SvgDocument, WithoutTheSvgRendererAGameRunsAndItsPictureShowsThePlaceholder) {
    // A folder searched first for libraries, holding a librsvg that cannot be loaded.
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-norsvg-" + std::to_string(getpid()));
    // Clears what an earlier run with the same process number may have left.
    fs::remove_all(dir);
    fs::create_directories(dir / "lib");
    // The loader searches LD_LIBRARY_PATH before the system's folders, so this text file is found
    // in place of the real library. The unnamed stream closes at the end of the statement, so the
    // file is complete before the game starts.
    std::ofstream(dir / "lib" / "librsvg-2.so.2") << "not a library";
    // Runs the game with the broken library in front, puts its error output into err and returns
    // its exit code, or -1 if it did not exit by itself. The extra text is joined on directly, so
    // it must begin with a space.
    auto run = [&](const std::string& extra, std::string& err) {
        const std::string cmd = "LD_LIBRARY_PATH=" + (dir / "lib").string() + " " + WIGDROP_BIN +
                                " --headless --stage 1 --autoplay --seconds 3 --seed 1 --prefs " + (dir / "prefs").string() +
                                " --config " + (dir / "config").string() + extra + " 2> " + (dir / "err.txt").string();
        // The result is a wait status, not the exit code; the macros below take it apart.
        const int raw = std::system(cmd.c_str());
        std::ifstream in(dir / "err.txt");
        err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    std::string err;
    // A run that draws nothing never needs it.
    EXPECT_EQ(run("", err), 0) << err;
    // Silence matters as much as the exit code: a message here would mean that the library was
    // looked for.
    EXPECT_EQ(err.find("librsvg"), std::string::npos) << err;
    // A picture says why its art is missing, and shows the placeholder's magenta.
    const fs::path shot = dir / "shot.png";
    EXPECT_EQ(run(" --screenshot " + shot.string(), err), 0) << err;
    EXPECT_NE(err.find("librsvg-2.so.2 cannot be loaded"), std::string::npos) << err;
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    // In this format the bytes run red, green, blue, alpha on any machine, which the count below
    // needs.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(picture);
    int magenta = 0;
    for (int y = 0; y < picture->h; ++y) {
        // Rows are found by the pitch, as a surface's row can be longer than its visible pixels.
        const auto* row = static_cast<const uint8_t*>(picture->pixels) + static_cast<size_t>(y) * picture->pitch;
        // Counts a pixel as magenta when red and blue are above 240 and green is below 16.
        for (int x = 0; x < picture->w; ++x) magenta += row[x * 4] > 240 && row[x * 4 + 1] < 16 && row[x * 4 + 2] > 240;
    }
    SDL_FreeSurface(picture);
    EXPECT_GT(magenta, 100);
    // A window plays on with the placeholder, saying why once for the run.
    const std::string windowed = "SDL_VIDEODRIVER=dummy LD_LIBRARY_PATH=" + (dir / "lib").string() + " " + WIGDROP_BIN +
                                 " --frames 30 --prefs " + (dir / "prefs").string() + " --config " + (dir / "config").string() +
                                 " 2> " + (dir / "err.txt").string();
    // No --headless this time: SDL's dummy driver gives the game a window where there is no
    // display, for 30 frames.
    const int raw = std::system(windowed.c_str());
    std::ifstream in(dir / "err.txt");
    err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << err;
    size_t said = 0;
    // Counts the message by searching on from one place after each hit. With 30 frames drawn, a
    // report per frame would show up as more than one.
    for (size_t at = err.find("SVG art cannot be drawn"); at != std::string::npos; at = err.find("SVG art cannot be drawn", at + 1)) ++said;
    EXPECT_EQ(said, 1u) << err;
    EXPECT_NE(err.find("librsvg-2.so.2 cannot be loaded"), std::string::npos) << err;
    fs::remove_all(dir);
}
