/*
 * Owns the SDL window, renderer and textures, and maps between three sizes: the render output, the
 * frame, and the game's view inside the frame. A size change runs through FitTarget, which picks
 * the view and decides whether the game needs a texture of its own; ApplyScreen then publishes the
 * view's size. A frame goes BeginFrame, drawing, optionally ComposeTarget, then Present, and the
 * _composed flag tells Present whether the texture still has to be copied. The conversions from
 * window input at the end reuse ViewInOutput, so input lands where the picture is shown.
 */
#include "engine/render/Window.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/FrameStats.h"
#include "engine/render/Screen.h"
#include "engine/render/SvgRasterizer.h"

namespace engine {

// Goes from dependents to owners: the texture belongs to the renderer, and the renderer draws into
// the surface or window. Each handle is tested because a factory that fails halfway drops a partly
// built Window.
Window::~Window() {
    if (_target) SDL_DestroyTexture(_target);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Window> Window::CreateOffscreen(int width, int height, std::string& error) {
    std::unique_ptr<Window> w(new Window());
    w->_fixedSize = true;
    w->_frameW = std::max(1, width);
    w->_frameH = std::max(1, height);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!w->MakeTarget(error)) return nullptr;
    return w;
}

bool Window::MakeTarget(std::string& error) {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    _renderer = nullptr;
    _target = nullptr;  // went with its renderer
    _surface = SDL_CreateRGBSurfaceWithFormat(0, _frameW, _frameH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) {
        error = std::string("cannot make a ") + std::to_string(_frameW) + "x" + std::to_string(_frameH) +
                " offscreen picture: " + SDL_GetError();
        return false;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        error = std::string("cannot start the software renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    ++_generation;
    if (!FitTarget(error)) return false;
    ApplyScreen();
    return true;
}

void Window::FitView(int frameW, int frameH, int& width, int& height) {
    frameW = std::max(1, frameW);
    frameH = std::max(1, frameH);
    width = frameW;
    height = frameH;
    // At most one of the two cuts applies. A 1920x1080 frame has r 1.78, so the width becomes 1080
    // x 0.75 = 810; a 1080x2640 frame has r 0.41, so the height becomes 1080 / (9/21) = 2520.
    const double r = static_cast<double>(frameW) / frameH;
    if (r > WIDEST_SHAPE) width = std::max(1, static_cast<int>(std::lround(frameH * WIDEST_SHAPE)));
    if (r < TALLEST_SHAPE) height = std::max(1, static_cast<int>(std::lround(frameW / TALLEST_SHAPE)));
}

bool Window::FitTarget(std::string& error) {
    int w = 0, h = 0;
    FitView(_frameW, _frameH, w, h);
    // A fixed size shown in a window is scaled into it, unless the window has just that size:
    // then, as when the game fills the frame, it draws straight into the window.
    bool scaled = false;
    if (_window && !_renderer) {
        // Before the renderer starts: the sizes only, the target comes with the renderer.
        _width = w;
        _height = h;
        return true;
    }
    if (_window && _fixedSize) {
        int ow = 0, oh = 0;
        // A fixed 1080x1920 frame in a 540x960 output needs a texture although the view equals the
        // frame. A failed size query counts as scaled too.
        scaled = SDL_GetRendererOutputSize(_renderer, &ow, &oh) != 0 || ow != _frameW || oh != _frameH;
    }
    const bool needTarget = scaled || w != _frameW || h != _frameH;
    // Compares with the old _width and _height, so it must come before they are overwritten. A
    // target that still fits is kept, and repeated calls create nothing.
    if (_target && (!needTarget || w != _width || h != _height)) {
        SDL_DestroyTexture(_target);
        _target = nullptr;
    }
    _width = w;
    _height = h;
    if (needTarget && !_target) {
        _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!_target) {
            error = std::string("cannot make a ") + std::to_string(w) + "x" + std::to_string(h) +
                    " render target: " + SDL_GetError();
            return false;
        }
        SDL_SetTextureBlendMode(_target, SDL_BLENDMODE_NONE);
    }
    return true;
}

std::unique_ptr<Window> Window::CreateDesktop(int width, int height, bool fixedSize, std::string& error, bool vsync,
                                              bool laterRenderer) {
    std::unique_ptr<Window> w(new Window());
    // Touches are handled as touches; SDL must not also turn them into mouse clicks (and back).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL drops the press of a click that gives a window the focus (and then its release, which
    // has nothing to end): a player who clicks on the game in the back to play would drag nothing
    // until the next press. Here that click plays.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Set as soon as the init succeeds, so the early returns below leave the matching quit to the
    // destructor.
    w->_videoInit = true;
    // Without a display SDL falls back to drivers that show nothing; a window nobody can see
    // is no window. They are used only when asked for by name (tests set SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
        error = "no display available (SDL found only its \"" + driver + "\" video driver; DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    w->_fixedSize = fixedSize;
    // Fit the window on the display, keeping the game's shape.
    int winW = width, winH = height;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The 1.0 keeps the window from growing past the requested size. For 1080x1920 on a usable
        // 1920x1040 the height decides: 0.92 x 1040 / 1920 = 0.498, giving a window of 538x956.
        const double fit = std::min({1.0, 0.92 * usable.w / width, 0.92 * usable.h / height});
        winW = std::max(16, static_cast<int>(width * fit));
        winH = std::max(16, static_cast<int>(height * fit));
    }
    w->_window = SDL_CreateWindow("wigdrop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->_window) {
        error = std::string("no display available: cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->_askVsync = vsync;
    w->_frameW = std::max(1, width);
    w->_frameH = std::max(1, height);
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->_window), &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
    if (laterRenderer) {
        w->SyncSize();
        return w;
    }
    if (!w->StartRenderer(error)) return nullptr;
    return w;
}

// Repeat calls and headless windows succeed at once. An accelerated renderer is tried first and a
// software one second, so the first error below means both failed.
bool Window::StartRenderer(std::string& error) {
    if (_renderer || !_window) return true;
    const Uint32 sync = _askVsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | sync);
    if (!_renderer) {
        error = std::string("cannot start a renderer for the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // Records what the renderer grants, not what was asked, since Present times its wait by this
    // flag.
    _vsync = _askVsync && SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    ++_generation;
    // Called ahead of SyncSize, which fits again to the true output size but merely logs a
    // failure; here the caller gets the error.
    if (!FitTarget(error)) return false;
    SyncSize();
    return true;
}

bool Window::SetIcon(const std::string& svgPath, std::string& error) {
    if (!_window) return true;
    SDL_Surface* icon = LoadIcon(svgPath, error);
    if (!icon) return false;
    SetIcon(icon);
    SDL_FreeSurface(icon);
    return true;
}

SDL_Surface* Window::LoadIcon(const std::string& path, std::string& error) {
    // A baked picture (PNG) as it is; SVG only where the build can rasterise it.
    const bool png = path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    SDL_Surface* icon = nullptr;
    if (png) {
        icon = IMG_Load(path.c_str());
    } else {
#ifdef WIGDROP_BAKED_ART
        error = path + ": this build draws baked art only (no SVG renderer)";
        return nullptr;
#else
        std::optional<RasterImage> image = SvgRasterizer::Rasterize(path, ICON_EDGE, ICON_EDGE, &error);
        if (!image) return nullptr;
        // A surface of its own: the picture goes with this function.
        icon = SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 32, SDL_PIXELFORMAT_RGBA32);
        if (icon) {
            // Row by row, because the surface's pitch may exceed the 4 bytes per pixel of the
            // tightly packed picture.
            for (int y = 0; y < image->height; ++y)
                std::memcpy(static_cast<uint8_t*>(icon->pixels) + static_cast<size_t>(y) * icon->pitch,
                            image->rgba.data() + static_cast<size_t>(y) * image->width * 4, static_cast<size_t>(image->width) * 4);
        }
#endif
    }
    if (!icon) error = "cannot make the window icon from " + path + ": " + SDL_GetError();
    return icon;
}

void Window::SetIcon(SDL_Surface* icon) {
    if (_window && icon) SDL_SetWindowIcon(_window, icon);  // SDL keeps its own copy
}

double Window::RefreshSeconds() const {
    SDL_DisplayMode mode{};
    if (_window && SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0) return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

void Window::ApplyScreen() { Screen::SetSize(_width, _height); }

void Window::SyncSize() {
    if (_window) {
        int w = 0, h = 0;
        if (!_renderer) SDL_GetWindowSizeInPixels(_window, &w, &h);
        // A zero size or a failed query keeps the last good sizes.
        if ((!_renderer || SDL_GetRendererOutputSize(_renderer, &w, &h) == 0) && w > 0 && h > 0) {
            // A fixed frame stays as asked, yet FitTarget still runs, as the new output may now
            // match it or stop matching it.
            if (!_fixedSize) {
                _frameW = w;
                _frameH = h;
            }
            std::string error;
            if (!FitTarget(error)) SDL_Log("%s", error.c_str());
        }
    }
    ApplyScreen();
}

void Window::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (!_window) {
        // A headless resize rebuilds the renderer and loses its textures, so an unchanged size
        // returns early.
        if (width == _frameW && height == _frameH) return;
        _frameW = width;
        _frameH = height;
        std::string error;
        if (!MakeTarget(error)) SDL_Log("%s", error.c_str());
        return;
    }
    SDL_SetWindowSize(_window, width, height);
    SyncSize();
}

void Window::ToggleFullscreen() {
    if (!_window) return;
    const bool full = Fullscreen();
    if (!full) {
        // The windowed place, to be reported (and restored by a next run) while fullscreen.
        Placement windowed;
        // Called for its side effect on _windowed; the local copy is dropped. It has to come
        // before the switch, while SDL still reports the windowed geometry.
        GetPlacement(windowed);
    }
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SyncSize();
}

void Window::SetFullscreen(bool fullscreen) {
    if (!_window || fullscreen == Fullscreen()) return;
    ToggleFullscreen();
}

bool Window::Fullscreen() const {
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Window::GetPlacement(Placement& placement) {
    if (!_window) return false;
    const bool full = Fullscreen();
    // A minimised window's place says nothing of where it stands when shown.
    const bool minimised = (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0;
    // Refreshes the record while the window stands normally. With nothing recorded yet, SDL's
    // answer is taken even when fullscreen or minimised, so the caller gets some place.
    if ((!full && !minimised) || !_placed) {
        SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
        SDL_GetWindowSize(_window, &_windowed.width, &_windowed.height);
        _placed = true;
    }
    placement = _windowed;
    placement.fullscreen = full;
    return true;
}

void Window::MoveTo(int x, int y) {
    if (!_window) return;
    // A place that no display shows any more (a monitor unplugged) would hide the window.
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        // Tests a point 16 in from the top left, not the corner itself, so a window slightly off
        // the edge still counts: x = -10 on a display starting at 0 tests 6. If no display holds
        // the point, the window stays put.
        const SDL_Point corner{x + 16, y + 16};
        if (!SDL_PointInRect(&corner, &bounds)) continue;
        SDL_SetWindowPosition(_window, x, y);
        // The recorded place is stale now; the next GetPlacement reads it anew.
        _placed = false;
        return;
    }
}

void Window::BeginFrame() {
    // A null target means the window or the offscreen surface itself, so the game then draws
    // straight into the frame.
    SDL_SetRenderTarget(_renderer, _target);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _composed = false;
}

void Window::OutputSize(int& width, int& height) const {
    width = _frameW;
    height = _frameH;
    if (_window && _renderer) SDL_GetRendererOutputSize(_renderer, &width, &height);
    else if (_window) SDL_GetWindowSizeInPixels(_window, &width, &height);
}

SDL_Rect Window::ViewInOutput() const {
    int dw = 0, dh = 0;
    OutputSize(dw, dh);
    if (!_target) return {0, 0, dw, dh};
    // The game is centred in the frame and the frame (scaled when fixed) centred in the output.
    double s = 1.0;
    // A fixed 1080x1920 frame in a 1280x960 output gets s = min(1.19, 0.5) = 0.5, so the view is
    // 540x960 at x = (1280 - 540) / 2 = 370, y = 0.
    if (_window && _fixedSize) s = std::min(static_cast<double>(dw) / _frameW, static_cast<double>(dh) / _frameH);
    const int vw = std::max(1, static_cast<int>(std::lround(_width * s)));
    const int vh = std::max(1, static_cast<int>(std::lround(_height * s)));
    return {(dw - vw) / 2, (dh - vh) / 2, vw, vh};
}

bool Window::Composes() const {
    // Once there is a renderer the texture itself is the answer; before that, the rest repeats
    // FitTarget's test on the window's pixel size. The two must agree.
    if (_renderer || !_window) return _target != nullptr;
    int ow = 0, oh = 0;
    OutputSize(ow, oh);
    return (_fixedSize && (ow != _frameW || oh != _frameH)) || _width != _frameW || _height != _frameH;
}

SDL_Texture* Window::ComposeTarget() {
    if (!_target) return nullptr;
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _composed = true;
    return _target;
}

void Window::Present() {
    if (!_window) {
        SDL_RenderFlush(_renderer);
        return;
    }
    // Handles a texture nobody composed this frame. The window must become the target before the
    // clear and copy, or they would hit the texture still bound by BeginFrame.
    if (_target && !_composed) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        const SDL_Rect vp = ViewInOutput();
        SDL_RenderCopy(_renderer, _target, nullptr, &vp);
    }
    const auto before = std::chrono::steady_clock::now();
    SDL_RenderPresent(_renderer);
    FrameStats::Presented(_vsync ? std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count() : 0.0);
}

SDL_Surface* Window::ReadPixels(std::string& error) {
    // Headless, the picture is the frame as the player would see it; a window's screenshot
    // is the game's own pixels, whatever the window's size.
    SDL_Texture* source = _window ? _target : (_composed ? nullptr : _target);
    // A null source means the frame itself. A composed headless frame is read whole at the frame's
    // size; one not composed is read from the game's texture, if it has one, at the view's size.
    const int w = (source || _window) ? _width : _frameW;
    const int h = (source || _window) ? _height : _frameH;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Texture* before = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, source);
    SDL_RenderFlush(_renderer);
    const int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    // Puts back the earlier target so drawing can go on after a capture.
    SDL_SetRenderTarget(_renderer, before);
    if (rc != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        SDL_FreeSurface(s);
        return nullptr;
    }
    // What is on screen is opaque, whatever alpha the blending left in the target.
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] |= 0xFF000000u;
    }
    return s;
}

// Scales points to output pixels, which differ on high-DPI screens, then subtracts the view's
// corner and scales to the game. With 800x600 points over 1600x1200 pixels and a 900x1200 view at
// x = 350, the point (400, 300) becomes (800, 600) and then (450, 600). Points in the margins come
// out negative or beyond the game's size; nothing is clamped.
Vector2 Window::WindowToScreen(Vector2 points) const {
    if (!_window) return points;
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GetRendererOutputSize(_renderer, &dw, &dh);
    const Vector2 drawable{points.x * static_cast<float>(dw) / static_cast<float>(std::max(1, ww)),
                           points.y * static_cast<float>(dh) / static_cast<float>(std::max(1, wh))};
    const SDL_Rect vp = ViewInOutput();
    return {(drawable.x - static_cast<float>(vp.x)) * static_cast<float>(_width) / static_cast<float>(vp.w),
            (drawable.y - static_cast<float>(vp.y)) * static_cast<float>(_height) / static_cast<float>(vp.h)};
}

// Subtracts half the margin without scaling, since game and frame share one pixel size: in a
// 1920x1080 frame with an 810 wide view, x = 960 gives 960 - 555 = 405.
Vector2 Window::FrameToScreen(Vector2 frame) const {
    return {frame.x - static_cast<float>(_frameW - _width) / 2.0f, frame.y - static_cast<float>(_frameH - _height) / 2.0f};
}

// Expects 0 to 1 across the whole output, margins included. For an output 1280 wide with a 540
// wide view at x = 370 and a game 1080 wide, 0.5 gives (640 - 370) x 1080 / 540 = 540, the game's
// middle.
Vector2 Window::NormalizedToScreen(Vector2 n) const {
    int dw = 0, dh = 0;
    OutputSize(dw, dh);
    const SDL_Rect vp = ViewInOutput();
    const float px = n.x * static_cast<float>(dw), py = n.y * static_cast<float>(dh);
    return {(px - static_cast<float>(vp.x)) * static_cast<float>(_width) / static_cast<float>(vp.w),
            (py - static_cast<float>(vp.y)) * static_cast<float>(_height) / static_cast<float>(vp.h)};
}

} // namespace engine
