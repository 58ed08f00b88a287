#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/SvgRasterizer.h"

// Load-time cost of the art: a head at the size a 1080-pixel-wide phone needs (about 440 px
// wide), and a full-screen background at that width.
static void BM_RasterizeSprite(benchmark::State& state, const char* name, int width) {
    const std::string path = std::string(WIGDROP_CONTENT_DIR) + "/art/" + name + ".svg";
    for (auto _ : state) {
        auto image = engine::SvgRasterizer::Rasterize(path, width, 0);
        if (!image) {
            state.SkipWithError("cannot rasterise");
            break;
        }
        benchmark::DoNotOptimize(image->rgba.data());
    }
}
BENCHMARK_CAPTURE(BM_RasterizeSprite, Head440, "BaldHead0", 440)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterizeSprite, Background1080, "BgStage", 1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterizeSprite, TitleBackground1556, "BgTitle", 1556)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterizeSprite, TitleBackground778, "BgTitle", 778)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterizeSprite, Hair48, "Hair0", 48)->Unit(benchmark::kMillisecond);
