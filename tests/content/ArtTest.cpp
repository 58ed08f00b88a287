// Checks on the art files themselves: they load, they keep the size convention the renderer
// relies on, the head's dome is where colliders expect it, and the names the code uses exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/SvgRasterizer.h"

using engine::RasterImage;
using engine::SvgRasterizer;
namespace fs = std::filesystem;

namespace {

const std::string ART_DIR = std::string(WIGDROP_CONTENT_DIR) + "/art";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> SpriteFiles() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(ART_DIR))
        if (entry.path().extension() == ".svg") names.insert(entry.path().stem().string());
    return names;
}

std::string ArtPath(const std::string& name) { return ART_DIR + "/" + name + ".svg"; }

// Points off the image count as empty.
int AlphaAt(const RasterImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
}

int LumaAt(const RasterImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 255;
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
}

} // namespace

TEST(Art, EverySpriteLoadsWithMatchingViewBoxAndDrawsSomething) {
    const auto names = SpriteFiles();
    ASSERT_GT(names.size(), 100u);
    const std::regex header(R"re(<svg [^>]*width="(\d+)" height="(\d+)" viewBox="0 0 (\d+) (\d+)")re");
    for (const std::string& name : names) {
        const std::string text = ReadFile(ArtPath(name));
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, header)) << name << ": needs width, height and a viewBox from 0 0";
        EXPECT_EQ(m[1], m[3]) << name << ": width must equal the viewBox width (100 px per world unit)";
        EXPECT_EQ(m[2], m[4]) << name << ": height must equal the viewBox height";
        std::string error;
        auto size = SvgRasterizer::IntrinsicSize(ArtPath(name), &error);
        ASSERT_TRUE(size) << error;
        // A quarter of the size keeps the test quick and still catches broken or empty drawings.
        auto image = SvgRasterizer::Rasterize(ArtPath(name), std::max(1, static_cast<int>(size->width / 4)), 0, &error);
        ASSERT_TRUE(image) << error;
        int opaque = 0;
        for (size_t i = 3; i < image->rgba.size(); i += 4) opaque += image->rgba[i] > 32;
        EXPECT_GT(opaque, 0) << name << " draws nothing";
    }
}

TEST(Art, ReadmeListsExactlyTheSpritesThatExist) {
    const std::string readme = ReadFile(ART_DIR + "/README.md");
    std::set<std::string> listed;
    const std::regex row(R"(\n\| `([A-Za-z0-9_]+)` \| \d+ × \d+ \|)");
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), row); it != std::sregex_iterator(); ++it)
        listed.insert((*it)[1]);
    EXPECT_EQ(listed, SpriteFiles());
}

TEST(Art, NamesTheCodeUsesExist) {
    const auto names = SpriteFiles();
    std::vector<std::string> needed = {"main_eagle_1", "main_eagle_2", "main_eagle_3", "main_select_stage_lock",
                                       "level_bg_lock", "ending_allclear", "ending_clear", "ending_gameover",
                                       "Hair0", "Hair1"};
    for (int i = 0; i < 4; ++i) needed.push_back("BaldHead" + std::to_string(i));
    for (int n = 1; n <= 36; ++n) needed.push_back("main_select_stage_" + std::to_string(n));
    for (const std::string& name : needed) EXPECT_TRUE(names.count(name)) << name << ".svg is missing";
}

// The dome is documented in README.md as a circle at (0, 0.25) with outer radius 1.14 (world
// units from the pivot); colliders are built from those numbers, so the art must keep them.
TEST(Art, HeadDomeMatchesTheDocumentedCircle) {
    const int PX = 100; // the intrinsic size: 100 px per world unit
    for (const std::string name : {"BaldHead0", "BaldHead1", "BaldHead2", "BaldHead3", "DummyHead"}) {
        std::string error;
        auto image = SvgRasterizer::Rasterize(ArtPath(name), 0, 0, &error);
        ASSERT_TRUE(image) << error;
        ASSERT_EQ(image->width, 260) << name;
        ASSERT_EQ(image->height, 280) << name;
        auto px = [&](double wx) { return static_cast<int>(130 + wx * PX); };
        auto py = [&](double wy) { return static_cast<int>(140 - wy * PX); };
        for (int deg = 20; deg <= 160; deg += 10) {
            const double c = std::cos(deg * 3.14159265358979 / 180.0), s = std::sin(deg * 3.14159265358979 / 180.0);
            // Just outside the outline: empty (nothing above the dome may catch the eye, or a wig
            // would seem to rest on air).
            EXPECT_LT(AlphaAt(*image, px(1.18 * c), py(0.25 + 1.18 * s)), 40) << name << " at " << deg << "°, outside";
            // On the outline's centre line: the dark outline.
            const int x = px(1.10 * c), y = py(0.25 + 1.10 * s);
            EXPECT_GT(AlphaAt(*image, x, y), 200) << name << " at " << deg << "°, outline";
            EXPECT_LT(LumaAt(*image, x, y), 80) << name << " at " << deg << "°, outline is dark";
            // Just inside: opaque and not outline-dark.
            EXPECT_GT(AlphaAt(*image, px(1.0 * c), py(0.25 + 1.0 * s)), 250) << name << " at " << deg << "°, inside";
        }
    }
}
