/*
 * Draws clear rates as a PNG line chart, with stages along the x axis, percentages up the y axis
 * and one coloured line per player. Drawing goes through a small wrapper around a software
 * renderer that paints into a surface in memory. Layers go on from back to front: white ground,
 * grey columns, grid, axes, then the players' lines and the legend. The wrapper lives in an inner
 * scope, so its renderer is gone before the surface is saved and freed. Failures return false with
 * the SDL or SDL_image message in `error`.
 */
#include "tools/stagecheck/DifficultyChart.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"
#include "src/core/ValueData.h"
#include "tools/stagecheck/StageReport.h"

namespace {
// Pixel margins around the plot. The right one is the widest because the legend sits there.
constexpr int LEFT = 80, RIGHT = 170, TOP = 60, BOTTOM = 70;

struct Colour {
    Uint8 r, g, b;
};
// From the surest player to none at all: dark to light, the idle player grey.
Colour PlayerColour(const std::string& player) {
    if (player == "expert") return {30, 90, 200};
    if (player == "good") return {40, 160, 90};
    if (player == "casual") return {230, 150, 30};
    if (player == "beginner") return {210, 50, 50};
    // Any name not listed above also ends up grey, so a new kind of player needs its own line to
    // be told apart.
    return {120, 120, 120};
}

// Owns the renderer but only borrows the surface, which must outlive it. The constructor cannot
// report failure, so Ok() has to be checked before anything is drawn.
class Canvas {
public:
    explicit Canvas(SDL_Surface* surface) : _surface(surface), _renderer(SDL_CreateSoftwareRenderer(surface)) {
        if (_renderer) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    ~Canvas() {
        if (_renderer) SDL_DestroyRenderer(_renderer);
    }
    bool Ok() const { return _renderer != nullptr; }
    // The colour stays set for later Fill and Line calls; Text takes its own. The type is written
    // ::Colour because this method's name hides it inside the class.
    void Colour(::Colour c, Uint8 a = 255) { SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, a); }
    void Fill(int x, int y, int w, int h) {
        const SDL_Rect r{x, y, w, h};
        SDL_RenderFillRect(_renderer, &r);
    }
    // Builds a thick line from shifted copies, moved both down and across so that flat and steep
    // lines both come out broad. The halves are whole numbers: thickness 1 gives one offset, 3
    // gives -1 to 1, and an even 4 gives five offsets, the same as 5.
    void Line(float x0, float y0, float x1, float y1, int thickness) {
        for (int d = -thickness / 2; d <= thickness / 2; ++d) {
            SDL_RenderDrawLineF(_renderer, x0, y0 + static_cast<float>(d), x1, y1 + static_cast<float>(d));
            SDL_RenderDrawLineF(_renderer, x0 + static_cast<float>(d), y0, x1 + static_cast<float>(d), y1);
        }
    }
    /// Text with its anchor at (x, y): align 0 left, 1 centre, 2 right; vertically centred.
    void Text(const std::string& text, int x, int y, int size, ::Colour c, int align, bool bold = false) {
        engine::FontLibrary::Block block =
            engine::FontLibrary::Instance().Render(text, size, bold, 0, 0.0f, engine::TextAlign::Left, 1.0f);
        // Without a fill surface there is nothing to draw, and the text is skipped without an
        // error.
        if (!block.fill) return;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, block.fill);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            // Multiplies the rendered glyphs by the colour, so the tint is applied here and not by
            // the font library.
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            const int w = block.fill->w, h = block.fill->h;
            // Shifts the box by its own width: for text 40 wide at x = 100, the left edge is 100
            // for align 0, 80 for 1 and 60 for 2.
            const SDL_Rect dst{x - (align == 1 ? w / 2 : align == 2 ? w : 0), y - h / 2, w, h};
            SDL_RenderCopy(_renderer, texture, nullptr, &dst);
            SDL_DestroyTexture(texture);
        }
        // The block's surfaces belong to the caller of Render. The texture has its own copy of the
        // pixels, so they are released whether or not it could be made.
        SDL_FreeSurface(block.fill);
        if (block.outline) SDL_FreeSurface(block.outline);
    }
    void Present() { SDL_RenderPresent(_renderer); }

private:
    SDL_Surface* _surface;
    SDL_Renderer* _renderer;
};
} // namespace

bool DifficultyChart::Write(const StageReport& report, const std::string& path, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    {
        // This scope must close before the surface is freed below, since the renderer draws into
        // that surface.
        Canvas canvas(surface);
        if (!canvas.Ok()) {
            error = SDL_GetError();
            // The canvas is still alive here, but without a renderer its destructor does nothing,
            // so the surface can go first.
            SDL_FreeSurface(surface);
            return false;
        }
        const int plotW = WIDTH - LEFT - RIGHT, plotH = HEIGHT - TOP - BOTTOM;
        const int stages = ValueData::STAGE_NUM;
        const float cell = static_cast<float>(plotW) / static_cast<float>(stages);
        // Stages count from 1, and the half puts each in the middle of its cell: with cells 20
        // wide, stage 1 sits at 90 and stage 2 at 110.
        auto stageX = [&](int stage) { return static_cast<float>(LEFT) + (static_cast<float>(stage) - 0.5f) * cell; };
        // Rates run from 0 to 1 and y grows downwards, so 1.0 is the top edge of the plot and 0.0
        // the bottom.
        auto rateY = [&](double rate) { return static_cast<float>(TOP) + static_cast<float>((1.0 - rate) * plotH); };
        const Colour ink{40, 40, 40}, grid{225, 225, 225}, unbuilt{238, 238, 238};

        canvas.Colour({255, 255, 255});
        canvas.Fill(0, 0, WIDTH, HEIGHT);
        // Stages outside the check or without a scene stand out as grey columns.
        for (int stage = 1; stage <= stages; ++stage) {
            const StageStats* s = report.Find(stage);
            if (s && s->built) continue;
            canvas.Colour(unbuilt);
            // The left edge is cut to a whole pixel and the width rounded up, so neighbouring grey
            // columns meet without a white gap. The grid comes later and stays visible over them.
            canvas.Fill(static_cast<int>(stageX(stage) - cell / 2), TOP, static_cast<int>(std::ceil(cell)), plotH);
        }
        for (int pct = 0; pct <= 100; pct += 20) {
            const float y = rateY(pct / 100.0);
            canvas.Colour(grid);
            canvas.Line(static_cast<float>(LEFT), y, static_cast<float>(LEFT + plotW), y, 1);
            canvas.Text(std::to_string(pct) + " %", LEFT - 10, static_cast<int>(y), 14, ink, 2);
        }
        for (int stage = 1; stage <= stages; ++stage) {
            canvas.Text(std::to_string(stage), static_cast<int>(stageX(stage)), TOP + plotH + 16, 13, ink, 1);
        }
        canvas.Colour(ink);
        canvas.Line(static_cast<float>(LEFT), static_cast<float>(TOP), static_cast<float>(LEFT),
                    static_cast<float>(TOP + plotH), 1);
        canvas.Line(static_cast<float>(LEFT), static_cast<float>(TOP + plotH), static_cast<float>(LEFT + plotW),
                    static_cast<float>(TOP + plotH), 1);
        canvas.Text("Clear rate per stage and player", WIDTH / 2 - RIGHT / 2, TOP / 2, 20, ink, 1, true);
        canvas.Text("stage (grey: not built or not checked)", LEFT + plotW / 2, HEIGHT - BOTTOM / 2 + 8, 14, ink, 1);

        int legendY = TOP + 10;
        // The first players' lines drawn broadest, so lines that lie on one another still show.
        int thickness = 3 + 2 * static_cast<int>(report.Players().size());
        for (const std::string& player : report.Players()) {
            thickness = std::max(3, thickness - 2);
            const Colour c = PlayerColour(player);
            // A line through the checked stages, broken where a stage was not played.
            float lastX = 0, lastY = 0;
            bool joined = false;
            for (int stage = 1; stage <= stages; ++stage) {
                const StageStats* s = report.Find(stage);
                // The order of the tests matters: a null stage must be ruled out first, and at()
                // needs an entry for every listed player on each built stage.
                if (!s || !s->built || s->players.at(player).runs == 0) {
                    // Forgets the last point, so no line bridges the gap. If stages 1, 2 and 4
                    // were played, 1 and 2 are joined and 4 shows as a lone mark.
                    joined = false;
                    continue;
                }
                const float x = stageX(stage), y = rateY(s->players.at(player).ClearRate());
                canvas.Colour(c);
                if (joined) canvas.Line(lastX, lastY, x, y, thickness);
                // Half the side of the square mark, kept wider than the line: thickness 9 gives a
                // 15-pixel square, thickness 3 one of 9.
                const int mark = thickness / 2 + 3;
                canvas.Fill(static_cast<int>(x) - mark, static_cast<int>(y) - mark, 2 * mark + 1, 2 * mark + 1);
                lastX = x;
                lastY = y;
                joined = true;
            }
            canvas.Colour(c);
            // The sample bar has the thickness of the player's line, so the legend can be matched
            // by breadth as well as colour.
            canvas.Fill(WIDTH - RIGHT + 20, legendY - thickness / 2, 24, thickness);
            canvas.Text(player, WIDTH - RIGHT + 52, legendY, 15, ink, 0);
            legendY += 26;
        }
        // Carries out any drawing the renderer still has queued; without it the saved image could
        // lack the last shapes.
        canvas.Present();
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    // The message is read at once, before freeing the surface, and the surface is freed on success
    // and failure alike.
    if (!saved) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return saved;
}
