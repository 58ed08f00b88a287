/*
 * Times the drawing of SVG art into RGBA pixels in two ways. One hands a file path to the
 * rasterizer in every iteration; the other loads the document once, outside the timed loop, then
 * splits the picture's rows among threads that fill one shared image. Either reports an error
 * instead of a time when the art cannot be had.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/render/SvgDocument.h"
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
BENCHMARK_CAPTURE(BM_RasterizeSprite, StageSelectBackground1556, "BgStageSelect", 1556)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterizeSprite, Hair48, "Hair0", 48)->Unit(benchmark::kMillisecond);

// The same background drawn as the renderer draws large art: in bands of rows, one per worker.
static void BM_RasterizeBanded(benchmark::State& state, const char* name, int width) {
    const auto document = engine::SvgDocument::Load(std::string(WIGDROP_CONTENT_DIR) + "/art/" + name + ".svg");
    if (!document) {
        state.SkipWithError("cannot read the art");
        return;
    }
    const int bands = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::RasterImage image;
        image.width = width;
        image.height = 0;
        // The height goes in as 0 and must be filled in here, since the buffer size and the bands
        // below are computed from it.
        document->PixelSize(image.width, image.height);
        image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
        std::vector<std::thread> threads;
        for (int i = 0; i < bands; ++i) {
            // `i` is captured by value because the loop changes it while threads run; the rest is
            // by reference, which holds because the joins come before `image` goes away.
            threads.emplace_back([&, i] {
                // Each band ends where the next begins, so no row is missed or drawn twice: 10
                // rows in 4 bands give 0-2, 2-5, 5-7 and 7-10.
                document->RasterizeRows(image, image.height * i / bands, image.height * (i + 1) / bands);
            });
        }
        for (auto& t : threads) t.join();
        benchmark::DoNotOptimize(image.rgba.data());
    }
}
// Wall time is the measure because the main thread mostly waits in join, so its CPU time would
// leave out the workers' drawing.
BENCHMARK_CAPTURE(BM_RasterizeBanded, StageSelectBackground1556, "BgStageSelect", 1556)
    ->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RasterizeBanded, TitleBackground1556, "BgTitle", 1556)
    ->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
