#pragma once
// Where frames are drawn: a desktop window (SDL2, resizable, fullscreen toggle, full pixel size
// on high-DPI screens) or, headless, an offscreen surface with SDL's software renderer.
//
// The frame is what the player looks at: the window's drawable size (following resizes), the
// fixed size given with --screen (shown letterboxed in the window) or the offscreen picture.
// The game sees `Width() × Height()` pixels: the frame itself while its shape is one the
// portrait layouts are made for (width ÷ height from 9 : 21 to 3 : 4), else the largest such
// shape inside it, centred. Then the game draws into a texture of its own size, and the
// renderer composes it over a backdrop into the frame (`ComposeTarget`).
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
    /// sees exactly that size. With `vsync`, presenting waits for the display's refresh where
    /// the renderer offers it. Null with `error` when no display is available.
    /// With `laterRenderer` the window comes without its renderer (`Sdl()` is null, the sizes
    /// are the window's) until `StartRenderer`: the caller has work to do meanwhile.
    static std::unique_ptr<Window> CreateDesktop(int width, int height, bool fixedSize, std::string& error,
                                                 bool vsync = false, bool laterRenderer = false);
    /// Starts a desktop window's renderer if it has none yet. False with `error` when none can
    /// be made.
    bool StartRenderer(std::string& error);

    bool Headless() const { return _window == nullptr; }
    SDL_Renderer* Sdl() const { return _renderer; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    int FrameWidth() const { return _frameW; }
    int FrameHeight() const { return _frameH; }
    /// The shapes the game's view keeps to: width ÷ height from the tallest phone to the
    /// widest tablet.
    static constexpr double TALLEST_SHAPE = 9.0 / 21.0;
    static constexpr double WIDEST_SHAPE = 3.0 / 4.0;
    /// The game's size in a frame: the frame when its shape is allowed, else the nearest
    /// allowed shape that fits in it.
    static void FitView(int frameW, int frameH, int& width, int& height);
    /// Whether presenting a frame waits for the display's refresh.
    bool Vsync() const { return _vsync; }
    /// The display's refresh period in seconds (1/60 when the display does not say).
    double RefreshSeconds() const;
    /// Changes whenever the renderer is replaced (its textures are then gone).
    uint64_t Generation() const { return _generation; }

    /// Headless: a new offscreen size. Desktop: the window's new size in screen points.
    void Resize(int width, int height);
    /// Re-reads the drawable size after the window changed (resize, DPI, fullscreen).
    void SyncSize();
    void ToggleFullscreen();
    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const;
    /// Where a desktop window stands while windowed, in screen points (what a next run restores).
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
        bool fullscreen = false;
    };
    /// False headless. In fullscreen the windowed size and place it had last are reported.
    bool GetPlacement(Placement& placement);
    /// Moves a desktop window, unless no display shows that place (a monitor unplugged since).
    void MoveTo(int x, int y);
    /// The window-system icon, drawn from an SVG file at ICON_EDGE pixels. False with `error`
    /// naming the file when it cannot be read; headless there is no icon and nothing to do.
    bool SetIcon(const std::string& svgPath, std::string& error);
    /// The icon picture of `SetIcon`, made without a window (on any thread); the caller frees it.
    static SDL_Surface* LoadIcon(const std::string& path, std::string& error);
    /// Takes the picture for the window-system icon (SDL keeps a copy); null does nothing.
    void SetIcon(SDL_Surface* icon);
    static constexpr int ICON_EDGE = 128;

    /// Binds the game's render target; call before drawing a frame.
    void BeginFrame();
    /// The texture the game drew into when it must be composed into the frame (null when the
    /// game drew straight into it). Makes the frame the render target, with no clip.
    SDL_Texture* ComposeTarget();
    /// Whether the game's pixels are composed into the frame (see `ComposeTarget`); before the
    /// renderer starts, whether they will be.
    bool Composes() const;
    /// Where the game's pixels go in the render output (drawable pixels), and that output's size.
    SDL_Rect ViewInOutput() const;
    void OutputSize(int& width, int& height) const;
    /// Shows the frame (a target that nobody composed is letterboxed on black).
    void Present();
    /// The current frame's pixels; the caller frees the surface. Call before Present.
    /// Headless: the whole frame as composed; in a window: the game's own pixels.
    SDL_Surface* ReadPixels(std::string& error);

    /// Window coordinates (SDL points, y down) to game pixels (y down).
    Vector2 WindowToScreen(Vector2 points) const;
    /// Normalised window coordinates (touch events) to game pixels (y down).
    Vector2 NormalizedToScreen(Vector2 normalized) const;
    /// Frame pixels (y down, as in a screenshot of the frame) to game pixels (y down).
    Vector2 FrameToScreen(Vector2 frame) const;

private:
    Window() = default;
    bool MakeTarget(std::string& error);
    void ApplyScreen();
    /// Fits the game's size to the frame and keeps a target of that size when it differs.
    bool FitTarget(std::string& error);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;   // headless target
    SDL_Texture* _target = nullptr;    // the game's pixels when they are composed into the frame
    bool _fixedSize = false;
    bool _composed = false;
    bool _videoInit = false;
    bool _vsync = false;
    bool _askVsync = false;
    int _width = 0;
    int _height = 0;
    int _frameW = 0;
    int _frameH = 0;
    uint64_t _generation = 1;
    Placement _windowed;  // the last windowed place, kept over fullscreen
    bool _placed = false;
};

} // namespace engine
