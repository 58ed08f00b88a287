// wigdrop-artbake: rasterises SVG art to PNG at build time, for the hicolor icons and for builds
// that carry no SVG renderer (phones, browsers).
//   wigdrop-artbake icon SVG OUT.png SIZE
//       a SIZE x SIZE picture of the document (fitted, centred).
//   wigdrop-artbake art SRC_DIR OUT_DIR SCALE[,SCALE...] [--stamp FILE] [--skip-broken]
//       every SRC_DIR/NAME.svg as OUT_DIR/NAME@<SCALE>x.png (SCALE printed as "%g"), each at its
//       own size times SCALE (rounded up, as the renderer does), plus OUT_DIR/NAME.size with the
//       document's size. The game picks among the densities of SpriteLibrary::BAKED_DENSITIES.
//       A document that cannot be read fails the run, unless --skip-broken (test fixtures that
//       hold broken art on purpose): then it is reported and left unbaked.
//   wigdrop-artbake compare A.png B.png
//       fails unless two pictures of one size differ by at most 1.5/255 on average and at most
//       2% of their pixels differ by more than 32 in a channel (edges resampled from a denser
//       picture), each pixel taken against its best match within a pixel; prints both figures.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/SvgRasterizer.h"

namespace fs = std::filesystem;
using engine::RasterImage;
using engine::SvgRasterizer;

namespace {

bool WritePng(const RasterImage& image, const fs::path& out) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        std::fprintf(stderr, "wigdrop-artbake: %s: %s\n", out.c_str(), SDL_GetError());
        return false;
    }
    // Written beside and renamed, so an interrupted build never leaves half a picture.
    const fs::path tmp = out.string() + ".tmp";
    const bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    std::error_code ec;
    if (ok) fs::rename(tmp, out, ec);
    if (!ok || ec) {
        std::fprintf(stderr, "wigdrop-artbake: cannot write %s: %s\n", out.c_str(), ok ? ec.message().c_str() : IMG_GetError());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool ParseScales(const std::string& text, std::vector<double>& scales) {
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        char* end = nullptr;
        const double v = std::strtod(part.c_str(), &end);
        if (part.empty() || *end != '\0' || !(v >= 0.125 && v <= 8)) return false;
        scales.push_back(v);
        start = comma + 1;
    }
    return !scales.empty();
}

int Icon(const std::string& svg, const std::string& out, const std::string& sizeText) {
    const int size = std::atoi(sizeText.c_str());
    if (size < 1 || size > 1024) {
        std::fprintf(stderr, "wigdrop-artbake: icon size %s: 1..1024\n", sizeText.c_str());
        return 2;
    }
    std::string error;
    auto image = SvgRasterizer::Rasterize(svg, size, size, &error);
    if (!image) {
        std::fprintf(stderr, "wigdrop-artbake: %s\n", error.c_str());
        return 1;
    }
    return WritePng(*image, out) ? 0 : 1;
}

int Art(const fs::path& src, const fs::path& out, const std::vector<double>& scales, const std::string& stamp,
        bool skipBroken) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(src, ec)) {
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    if (ec || files.empty()) {
        std::fprintf(stderr, "wigdrop-artbake: no SVG art in %s\n", src.c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    fs::create_directories(out, ec);
    int failed = 0;
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        std::string error;
        auto size = SvgRasterizer::IntrinsicSize(file.string(), &error);
        if (!size) {
            while (!error.empty() && std::isspace(static_cast<unsigned char>(error.back()))) error.pop_back();
            std::fprintf(stderr, "wigdrop-artbake: %s%s\n", error.c_str(), skipBroken ? " (skipped)" : "");
            if (!skipBroken) ++failed;
            continue;
        }
        // The document's own size, which the sprite's world size comes from; the pictures are
        // rounded up to whole pixels and would not give it back exactly.
        std::ofstream(out / (name + ".size")) << size->width << ' ' << size->height << '\n';
        for (double scale : scales) {
            const int w = std::max(1, static_cast<int>(std::ceil(size->width * scale - 1e-6)));
            const int h = std::max(1, static_cast<int>(std::ceil(size->height * scale - 1e-6)));
            auto image = SvgRasterizer::Rasterize(file.string(), std::min(w, SvgRasterizer::MAX_EDGE),
                                                  std::min(h, SvgRasterizer::MAX_EDGE), &error);
            char suffix[32];
            std::snprintf(suffix, sizeof suffix, "@%gx.png", scale);
            if (!image || !WritePng(*image, out / (name + suffix))) {
                if (!image) std::fprintf(stderr, "wigdrop-artbake: %s\n", error.c_str());
                ++failed;
            }
        }
    }
    if (failed) return 1;
    if (!stamp.empty()) std::ofstream(stamp) << files.size() << " sprites\n";
    return 0;
}

SDL_Surface* LoadRgba(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        std::fprintf(stderr, "wigdrop-artbake: %s: %s\n", path.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

int Compare(const std::string& first, const std::string& second) {
    SDL_Surface* a = LoadRgba(first);
    SDL_Surface* b = LoadRgba(second);
    int status = 1;
    if (a && b && (a->w != b->w || a->h != b->h)) {
        std::fprintf(stderr, "wigdrop-artbake: %s is %dx%d, %s is %dx%d\n", first.c_str(), a->w, a->h, second.c_str(), b->w, b->h);
    } else if (a && b) {
        double sum = 0;
        long far = 0;
        // Each pixel of A against its best match among the pixel and its neighbours in B: the
        // game draws a background at its own size on whole pixels, where baked art is resampled
        // from a denser picture and an edge may land a pixel over.
        for (int y = 0; y < a->h; ++y) {
            const auto* pa = static_cast<const uint8_t*>(a->pixels) + static_cast<size_t>(y) * a->pitch;
            for (int x = 0; x < a->w; ++x) {
                int bestSum = 1 << 30, bestWorst = 1 << 30;
                for (int dy = -1; dy <= 1; ++dy) {
                    const int by = std::clamp(y + dy, 0, b->h - 1);
                    const auto* pb = static_cast<const uint8_t*>(b->pixels) + static_cast<size_t>(by) * b->pitch;
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int bx = std::clamp(x + dx, 0, b->w - 1);
                        int total = 0, worst = 0;
                        for (int c = 0; c < 3; ++c) {
                            const int d = std::abs(pa[x * 4 + c] - pb[bx * 4 + c]);
                            total += d;
                            worst = std::max(worst, d);
                        }
                        bestSum = std::min(bestSum, total);
                        bestWorst = std::min(bestWorst, worst);
                    }
                }
                sum += bestSum;
                far += bestWorst > 32;
            }
        }
        const double pixels = static_cast<double>(a->w) * a->h;
        const double mean = sum / (3 * pixels), farShare = 100.0 * static_cast<double>(far) / pixels;
        std::printf("%s vs %s: mean difference %.3f/255, %.2f%% of pixels differ by more than 32\n", first.c_str(),
                    second.c_str(), mean, farShare);
        // The game draws SVG backgrounds at their own size, pixel for pixel; baked ones are
        // resampled, which softens every outline a little.
        status = mean <= 1.5 && farShare <= 2.0 ? 0 : 1;
    }
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
    return status;
}

int Usage() {
    std::fputs("usage: wigdrop-artbake icon SVG OUT.png SIZE\n"
               "       wigdrop-artbake art SRC_DIR OUT_DIR SCALE[,SCALE...] [--stamp FILE] [--skip-broken]\n"
               "       wigdrop-artbake compare A.png B.png\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "icon") return Icon(args[1], args[2], args[3]);
    if (args.size() == 3 && args[0] == "compare") return Compare(args[1], args[2]);
    if (args.size() >= 4 && args[0] == "art") {
        std::string stamp;
        bool skipBroken = false;
        for (size_t i = 4; i < args.size(); ++i) {
            if (args[i] == "--stamp" && i + 1 < args.size()) {
                stamp = args[++i];
            } else if (args[i] == "--skip-broken") {
                skipBroken = true;
            } else {
                return Usage();
            }
        }
        std::vector<double> scales;
        if (!ParseScales(args[3], scales)) {
            std::fprintf(stderr, "wigdrop-artbake: scales are numbers 0.125..8, comma-separated\n");
            return 2;
        }
        return Art(args[1], args[2], scales, stamp, skipBroken);
    }
    return Usage();
}
