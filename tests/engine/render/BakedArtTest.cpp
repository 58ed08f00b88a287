// Baked art (PNG pictures made at build time, drawn without an SVG renderer) against the same
// sprites rasterised from SVG at the exact size: the two paths must give the same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"

namespace fs = std::filesystem;
using engine::SpriteLibrary;
using rendertest::RenderWorld;

namespace {

// Round, thin-lined and textured sprites, at screen scales between and beyond the densities.
const char* const SPRITES[] = {"Wig0", "BaldHead0", "ButtonPlay", "Star", "HelpDrag"};

class BakedArt : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("wigdrop-baked-" + std::to_string(getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir / "svg");
        for (const char* name : SPRITES)
            fs::copy_file(fs::path(WIGDROP_CONTENT_DIR) / "art" / (std::string(name) + ".svg"), _dir / "svg" / (std::string(name) + ".svg"));
        const std::string command = std::string("'") + WIGDROP_ARTBAKE_BIN + "' art '" + (_dir / "svg").string() + "' '" +
                                    (_dir / "baked" / "art").string() + "' 0.5,1,2,4";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    void TearDown() override {
        SpriteLibrary::PreferBakedArt(!SpriteLibrary::CanRasterizeSvg());
        SpriteLibrary::Clear();
        fs::remove_all(_dir);
    }

    // The sprites side by side at `scale` times their art size, on black.
    std::unique_ptr<rendertest::Picture> Draw(bool baked, float scale) {
        SpriteLibrary::PreferBakedArt(baked);
        SpriteLibrary::Clear();
        RenderWorld world(540, 960, baked ? (_dir / "baked").string() : std::string());
        float x = -2.2f;
        for (const char* name : SPRITES) {
            auto* o = world.Object(name, {x, 0, 0});
            o->transform().SetLocalScale({scale, scale, 1});
            o->AddComponent<engine::SpriteRenderer>()->SetSprite(name);
            x += 1.1f;
        }
        world.Step();
        auto picture = world.Capture();
        const engine::SpriteInfo* info = SpriteLibrary::Find(SPRITES[0]);
        EXPECT_EQ(info->baked, baked) << "the " << (baked ? "baked" : "SVG") << " path drew " << info->path;
        return picture;
    }

    fs::path _dir;
};

TEST_F(BakedArt, BakerWritesEveryDensityAndTheDocumentSize) {
    for (const char* name : SPRITES) {
        for (const char* density : {"@0.5x", "@1x", "@2x", "@4x"})
            EXPECT_TRUE(fs::is_regular_file(_dir / "baked/art" / (std::string(name) + density + ".png"))) << name << density;
        float w = 0, h = 0;
        std::ifstream(_dir / "baked/art" / (std::string(name) + ".size")) >> w >> h;
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
    }
}

TEST_F(BakedArt, MatchesTheSvgPictureWithinASmallTolerance) {
    if (!SpriteLibrary::CanRasterizeSvg()) GTEST_SKIP() << "this build has no SVG path to compare with";
    for (float scale : {0.3f, 0.45f, 0.8f, 1.3f, 3.0f}) {
        SCOPED_TRACE(scale);
        const auto svg = Draw(false, scale);
        const auto baked = Draw(true, scale);
        ASSERT_TRUE(svg->Valid() && baked->Valid());
        double sum = 0;
        int worst = 0;
        int lit = 0;
        // Each pixel against the nearest match among its neighbours in the other picture: the
        // SVG path draws art covering much of the screen at its own size, pixel for pixel,
        // where baked art is resampled, which may move an edge by up to a pixel.
        for (int y = 0; y < svg->Height(); ++y) {
            for (int x = 0; x < svg->Width(); ++x) {
                const auto a = svg->At(x, y);
                int best = 1 << 30, bestMax = 1 << 30;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int bx = std::clamp(x + dx, 0, baked->Width() - 1), by = std::clamp(y + dy, 0, baked->Height() - 1);
                        const auto b = baked->At(bx, by);
                        int total = 0, most = 0;
                        for (int c = 0; c < 3; ++c) {
                            const int d = std::abs(a[c] - b[c]);
                            total += d;
                            most = std::max(most, d);
                        }
                        best = std::min(best, total);
                        bestMax = std::min(bestMax, most);
                    }
                }
                sum += best;
                worst = std::max(worst, bestMax);
                lit += a != rendertest::BLACK;
            }
        }
        EXPECT_GT(lit, 5000) << "the sprites were drawn";
        // Resampling a denser picture differs from rasterising at the exact size only along
        // edges, by a fraction of a pixel (a sharp outline against a resampled, softer one).
        EXPECT_LE(sum / (3.0 * svg->Width() * svg->Height()), 1.0) << "mean difference";
        EXPECT_LE(worst, 112) << "largest difference of one channel";
    }
}

TEST_F(BakedArt, ADamagedSizeFileIsReportedAndShowsThePlaceholder) {
    std::ofstream(_dir / "baked/art/Star.size") << "wide";
    rendertest::LogCapture log;
    SpriteLibrary::PreferBakedArt(true);
    SpriteLibrary::Clear();
    RenderWorld world(540, 960, (_dir / "baked").string());
    EXPECT_TRUE(SpriteLibrary::Find("Star")->missing);
    EXPECT_EQ(log.Count("Star.size: not a baked art size"), 1);
}

} // namespace
