#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/FreeTypeFont.h"

// A label's text drawn anew (a counter that changed), by the port's FreeType path and by
// SDL2_ttf, each with its glyphs already cached as they are after the first frame. `outline`
// is the stroked copy under outlined labels.
namespace {
const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

void BM_TextFreeType(benchmark::State& state, int outline) {
    std::string error;
    auto font = engine::FreeTypeFont::Open(engine::FreeTypeFont::Load(DEJAVU, error), 48, outline, error);
    if (!font) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        SDL_Surface* s = font->Render("Best 12345");
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
}

void BM_TextSdlTtf(benchmark::State& state, int outline) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        state.SkipWithError(TTF_GetError());
        return;
    }
    TTF_Font* font = TTF_OpenFont(DEJAVU, 48);
    if (!font) {
        state.SkipWithError(TTF_GetError());
        return;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontOutline(font, outline);
    for (auto _ : state) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Best 12345", SDL_Color{255, 255, 255, 255});
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
    TTF_CloseFont(font);
}
} // namespace

BENCHMARK_CAPTURE(BM_TextFreeType, Fill, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TextSdlTtf, Fill, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TextFreeType, Outline3, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TextSdlTtf, Outline3, 3)->Unit(benchmark::kMicrosecond);
