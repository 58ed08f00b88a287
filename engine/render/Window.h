#pragma once
// Where frames are drawn: a desktop window (SDL2, resizable, fullscreen toggle, full pixel size
// on high-DPI screens) or, headless, an offscreen surface with SDL's software renderer.
//
// The game sees `Width() × Height()` pixels. Without a fixed size that is the window's drawable
// size and follows resizes; with a fixed size (--screen) the game draws into a texture of that
// size, shown letterboxed in the window.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// No display needed. Null with `error` if the surface or renderer cannot be made.
    static std::unique_ptr<Window> CreateOffscreen(int width, int height, std::string& error);
    /// A window of about `width × height` (fitted to the display). With `fixedSize` the game
    /// sees exactly that size. Null with `error` when no display is available.
    static std::unique_ptr<Window> CreateDesktop(int width, int height, bool fixedSize, std::string& error);

    bool Headless() const { return _window == nullptr; }
    SDL_Renderer* Sdl() const { return _renderer; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Changes whenever the renderer is replaced (its textures are then gone).
    uint64_t Generation() const { return _generation; }

    /// Headless: a new offscreen size. Desktop: the window's new size in screen points.
    void Resize(int width, int height);
    /// Re-reads the drawable size after the window changed (resize, DPI, fullscreen).
    void SyncSize();
    void ToggleFullscreen();
    /// The window-system icon, drawn from an SVG file at ICON_EDGE pixels. False with `error`
    /// naming the file when it cannot be read; headless there is no icon and nothing to do.
    bool SetIcon(const std::string& svgPath, std::string& error);
    static constexpr int ICON_EDGE = 128;

    /// Binds the game's render target; call before drawing a frame.
    void BeginFrame();
    /// Shows the frame (letterboxing a fixed-size target).
    void Present();
    /// The current frame's pixels; the caller frees the surface. Call before Present.
    SDL_Surface* ReadPixels(std::string& error);

    /// Window coordinates (SDL points, y down) to game pixels (y down).
    Vector2 WindowToScreen(Vector2 points) const;
    /// Normalised window coordinates (touch events) to game pixels (y down).
    Vector2 NormalizedToScreen(Vector2 normalized) const;

private:
    Window() = default;
    bool MakeTarget(std::string& error);
    void ApplyScreen();
    /// The letterboxed place of the game's pixels in the drawable, in drawable pixels.
    SDL_Rect ViewportInDrawable() const;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;   // headless target
    SDL_Texture* _target = nullptr;    // fixed-size target in a window
    bool _direct = false;              // this frame skips _target: the window has the game's size
    bool _fixedSize = false;
    bool _videoInit = false;
    int _width = 0;
    int _height = 0;
    uint64_t _generation = 1;
};

} // namespace engine
