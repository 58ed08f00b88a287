// wigdrop-artsheet: renders every SVG of an art folder into one PNG contact sheet, through the
// same rasteriser the game uses, so what the sheet shows is what the game gets.
//
//   wigdrop-artsheet [--cell PX] [--scale PX_PER_UNIT] [--columns N] [--filter TEXT] OUT.png [DIR]
//
// --cell fits each sprite into a PX-square cell (default 160). --scale instead draws every sprite
// at its true size relative to the others (art is authored at 100 px per world unit), which shows
// whether sizes fit together. --filter keeps files whose name contains TEXT. DIR defaults to the
// game's content/art folder.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/SvgRasterizer.h"

namespace fs = std::filesystem;

namespace {

// Zero has a meaning in two of these: scale 0 selects the grid of square cells, and columns 0
// takes the default of the chosen layout.
struct Options {
    int cell = 160;
    double scale = 0.0;
    int columns = 0;
    std::string filter;
    std::string out;
    std::string dir = std::string(WIGDROP_CONTENT_DIR) + "/art";
};

// Returns the exit status for bad arguments; --help calls it for the text alone and exits with 0.
int Usage() {
    std::fprintf(stderr, "usage: wigdrop-artsheet [--cell PX] [--scale PX_PER_UNIT] [--columns N] [--filter TEXT] OUT.png [DIR]\n");
    return 2;
}

// One rendered sprite. x and y are the top left corner of the picture itself on the sheet, not of
// its cell, and image owns the pixels that are later drawn from in place.
struct Tile {
    std::string name;
    engine::RasterImage image;
    int x = 0, y = 0;
};

// A two-tone background of 16-pixel squares, which makes the transparent parts of a sprite
// visible. SDL clips the squares that run over the right and bottom edges.
void FillChecker(SDL_Surface* sheet) {
    const Uint32 light = SDL_MapRGB(sheet->format, 236, 236, 236);
    const Uint32 dark = SDL_MapRGB(sheet->format, 214, 214, 214);
    for (int y = 0; y < sheet->h; y += 16)
        for (int x = 0; x < sheet->w; x += 16) {
            SDL_Rect r{x, y, 16, 16};
            SDL_FillRect(sheet, &r, ((x / 16 + y / 16) % 2) ? dark : light);
        }
}

} // namespace

// Works in three passes: rasterise each file, lay out the tiles, then draw them. The sheet can be
// created only after the layout, which gives its size.
int main(int argc, char** argv) {
    Options opt;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument as the option's value and moves i past it, so the loop does
        // not read it again; null when the option comes last.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--cell") { const char* v = next(); if (!v) return Usage(); opt.cell = std::atoi(v); }
        else if (a == "--scale") { const char* v = next(); if (!v) return Usage(); opt.scale = std::atof(v); }
        else if (a == "--columns") { const char* v = next(); if (!v) return Usage(); opt.columns = std::atoi(v); }
        else if (a == "--filter") { const char* v = next(); if (!v) return Usage(); opt.filter = v; }
        else if (a == "--help" || a == "-h") { Usage(); return 0; }
        else if (!a.empty() && a[0] == '-') return Usage();
        else positional.push_back(a);
    }
    // atoi and atof give 0 for text that is no number, so a bad --cell is refused here while a bad
    // --scale falls back to cells. The minimum of 16 also keeps the picture size, cell - 8, at 8
    // or more.
    if (positional.empty() || positional.size() > 2 || opt.cell < 16 || opt.scale < 0) return Usage();
    opt.out = positional[0];
    if (positional.size() == 2) opt.dir = positional[1];

    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(opt.dir, ec))
        if (entry.path().extension() == ".svg" &&
            (opt.filter.empty() || entry.path().filename().string().find(opt.filter) != std::string::npos))
            files.push_back(entry.path());
    // A folder that cannot be opened also yields no files, so the error is checked before the
    // empty list.
    if (ec) { std::fprintf(stderr, "artsheet: cannot read '%s': %s\n", opt.dir.c_str(), ec.message().c_str()); return 1; }
    if (files.empty()) { std::fprintf(stderr, "artsheet: no SVG files in '%s'\n", opt.dir.c_str()); return 1; }
    // Directory order is unspecified; sorting gives the same sheet layout for the same files.
    std::sort(files.begin(), files.end());

    std::vector<Tile> tiles;
    int failures = 0;
    for (const auto& file : files) {
        std::string error;
        // Eight pixels less than the cell leaves a margin of 4 on each side of the longer edge.
        int w = opt.cell - 8, h = 0;
        if (opt.scale > 0) {
            auto size = engine::SvgRasterizer::IntrinsicSize(file.string(), &error);
            if (!size) { std::fprintf(stderr, "%s\n", error.c_str()); ++failures; continue; }
            // Art has 100 pixels to a world unit, so a document 250 wide at --scale 40 becomes 250
            // * 40 / 100 = 100 pixels. Adding 0.5 rounds to the nearest, and the minimum of 1
            // keeps a tiny sprite from asking for width 0.
            w = std::max(1, static_cast<int>(size->width * opt.scale / 100.0 + 0.5));
        } else {
            auto size = engine::SvgRasterizer::IntrinsicSize(file.string(), &error);
            if (!size) { std::fprintf(stderr, "%s\n", error.c_str()); ++failures; continue; }
            // The longer side gets the fixed size and the other is passed as 0: in a 160 cell, a
            // 300 x 600 document asks for height 152.
            if (size->height > size->width) { h = w; w = 0; }
        }
        auto image = engine::SvgRasterizer::Rasterize(file.string(), w, h, &error);
        if (!image) { std::fprintf(stderr, "%s\n", error.c_str()); ++failures; continue; }
        // Files that failed above are counted and left out, so the others still make a sheet, but
        // the exit status will be 1.
        tiles.push_back({file.stem().string(), std::move(*image)});
    }
    if (tiles.empty()) return 1;

    const int labelH = 14;
    int sheetW = 0, sheetH = 0;
    if (opt.scale > 0) {
        // Shelf packing at true sizes.
        const int maxW = opt.columns > 0 ? opt.columns : 1600;
        // shelf is the height of the tallest tile in the current row, and so the step down to the
        // next one.
        int x = 4, y = 4, shelf = 0;
        for (Tile& t : tiles) {
            // At least 90 pixels are reserved across so that a narrow sprite has room for its
            // name.
            const int cw = std::max(t.image.width, 90) + 8, ch = t.image.height + labelH + 8;
            // The test x > 4 keeps a tile wider than the limit in a row it starts itself, instead
            // of opening another row below an empty one; sheetW then grows to hold it.
            if (x + cw > maxW && x > 4) { x = 4; y += shelf; shelf = 0; }
            t.x = x; t.y = y;
            x += cw; shelf = std::max(shelf, ch);
            sheetW = std::max(sheetW, x);
        }
        sheetH = y + shelf + 4;
    } else {
        const int cols = opt.columns > 0 ? opt.columns : 8;
        const int cellH = opt.cell + labelH;
        for (size_t i = 0; i < tiles.size(); ++i) {
            // Centres the picture in its cell. With the defaults, tile 9 at 152 x 100 is in column
            // 1, row 1: x = 160 + 4 = 164 and y = 174 + 30 = 204.
            tiles[i].x = static_cast<int>(i % cols) * opt.cell + (opt.cell - tiles[i].image.width) / 2;
            tiles[i].y = static_cast<int>(i / cols) * cellH + (opt.cell - tiles[i].image.height) / 2;
        }
        sheetW = cols * opt.cell;
        // Rounds the row count up: 9 tiles in 8 columns give (9 + 7) / 8 = 2 rows.
        sheetH = static_cast<int>((tiles.size() + cols - 1) / cols) * cellH;
    }

    // No subsystem is asked for, because drawing on surfaces in memory needs no window or display.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) { std::fprintf(stderr, "artsheet: SDL: %s\n", SDL_GetError()); return 1; }
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) { std::fprintf(stderr, "artsheet: %s\n", SDL_GetError()); return 1; }
    FillChecker(sheet);
    // The font is optional: without it the sheet is still written, just without names.
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10);
    for (Tile& t : tiles) {
        // The surface borrows the tile's pixels and does not copy them, so the tile must outlive
        // it; freeing the surface leaves the pixels alone.
        SDL_Surface* img = SDL_CreateRGBSurfaceWithFormatFrom(t.image.rgba.data(), t.image.width, t.image.height, 32,
                                                              t.image.width * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
        SDL_Rect dst{t.x, t.y, t.image.width, t.image.height};
        SDL_BlitSurface(img, nullptr, sheet, &dst);
        SDL_FreeSurface(img);
        if (font) {
            SDL_Surface* text = TTF_RenderUTF8_Blended(font, t.name.c_str(), SDL_Color{20, 20, 20, 255});
            if (text) {
                // In a cell, the centring offset is taken off again to find the cell's top, and
                // the name goes below the square: for the tile at y = 204 that is 204 - 30 + 160 =
                // 334. At true scale it sits 2 pixels under the picture.
                int ly = opt.scale > 0 ? t.y + t.image.height + 2 : (t.y - (opt.cell - t.image.height) / 2) + opt.cell;
                int lx = opt.scale > 0 ? t.x : t.x - (opt.cell - t.image.width) / 2 + 4;
                SDL_Rect ld{lx, ly, text->w, text->h};
                SDL_BlitSurface(text, nullptr, sheet, &ld);
                SDL_FreeSurface(text);
            }
        }
    }
    const bool saved = IMG_SavePNG(sheet, opt.out.c_str()) == 0;
    if (!saved) std::fprintf(stderr, "artsheet: cannot write '%s': %s\n", opt.out.c_str(), SDL_GetError());
    SDL_FreeSurface(sheet);
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    std::printf("%zu sprites, %d failed -> %s (%dx%d)\n", tiles.size(), failures, opt.out.c_str(), sheetW, sheetH);
    return saved && failures == 0 ? 0 : 1;
}
