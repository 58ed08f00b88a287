// The yardstick for the game's start-up: a bare SDL2 program that opens a window the way the
// game does (same hints, window and renderer flags), presents one cleared frame and exits.
// It prints the monotonic clock (CLOCK_MONOTONIC seconds) at that present, which bench/startup.py
// compares with the time it started the program.
//   wigdrop-bare-window [WxH] [--vsync on|off]
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <ctime>

int main(int argc, char** argv) {
    int width = 540, height = 960;
    bool vsync = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--vsync") == 0 && i + 1 < argc) {
            vsync = std::strcmp(argv[++i], "off") != 0;
        } else if (std::sscanf(argv[i], "%dx%d", &width, &height) != 2 || width < 16 || height < 16) {
            std::fprintf(stderr, "usage: wigdrop-bare-window [WxH] [--vsync on|off]\n");
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "wigdrop-bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync)
                                    : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "wigdrop-bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%.6f\n", static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9);
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
