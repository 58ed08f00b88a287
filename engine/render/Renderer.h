#pragma once
// Draws frames into a Window: cameras by depth (each with its sorted draw list), then the
// render passes (UI), then the overlay pass. With a window it draws every frame in the render
// step; headless it draws only when a screen capture asks for a picture.
//
// Sprite textures are rasterised from the art at the size the screen needs (in steps of √2 of
// scale, so tweened sizes do not rasterise every frame; art covering much of the screen, such as
// a background, in steps of about 2 %) and cached per sprite and size, by worker threads (a
// large picture in bands, several at once). A window's frame first draws with the art it has
// and sends everything missing to them at once, then waits and draws again only if something it
// shows is still missing. Missing art under an opaque full-screen cover (a scene fade at black)
// is not waited for: the cover stays up on the following frames, without a wait, until the art
// is ready (at most HOLD_SECONDS). A picture asked for (headless, a capture) always shows it all.
//
// Memory: a background larger than the screen is made only where it shows (`Texture::part`);
// a picture's pixels live on the CPU only until uploaded; art made ahead is uploaded a slice a
// frame (AHEAD_UPLOAD_BYTES) and kept until shown; a new scene keeps only what its first frame drew.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Graphics.h"

namespace engine {

class RasterWorkers;
class Window;
struct SpriteInfo;

class Renderer : public Subsystem {
public:
    explicit Renderer(Window& window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The renderer drawing now (or the last one made); null when none exists.
    static Renderer* Active();

    void SetDrawEveryFrame(bool every) { _drawEveryFrame = every; }
    void Render() override;
    /// Draws the current state into the target (not shown yet).
    void DrawFrame();
    /// Draws the current state and writes it as PNG.
    bool CaptureNow(const std::string& path, std::string* error);
    void QueueCapture(const std::string& path) { _pendingCaptures.push_back(path); }
    /// A window made without its renderer gets it now (the first frame does this), the art of
    /// the frame as it stands sent to the workers first. False once it could not start.
    bool StartWindowRenderer();
    /// Why the window's renderer could not start at the first frame (empty while all is well).
    const std::string& StartError() const { return _startError; }
    Window& GetWindow() { return _window; }

    size_t TextureCount() const { return _textures.size(); }
    /// Pictures of text kept for drawing.
    size_t TextCount() const { return _texts.size(); }
    /// Pixels of the sprite pictures kept as textures, in bytes (4 a pixel).
    size_t TextureBytes() const;
    /// Sprite pictures being rasterised in the background.
    size_t PendingArtCount() const { return _pending.size(); }
    /// Whether every picture being rasterised is done (made ahead ones wait there until drawn).
    bool PendingArtDone() const;
    /// How long at most a cover is kept up while the art under it is rasterised.
    static constexpr double HOLD_SECONDS = 0.5;
    /// Items drawn by the last camera of the last frame (tests and benchmarks).
    const DrawList& LastDrawList() const { return _list; }

    // --- the Graphics backend (screen pixels, y down) ------------------------------------
    void DrawSprite(const SpriteInfo* sprite, const Rect& dest, float rotationDeg, Color tint, bool flipX, bool flipY,
                    const Rect* clip, const SliceBorders* slice, const SDL_FPoint* pivot = nullptr);
    void DrawRect(const Rect& rect, Color color, float rotationDeg, const Rect* clip);
    Rect DrawText(const std::string& text, Vector2 position, const TextStyle& style, const Rect* clip);
    void DrawLine(Vector2 from, Vector2 to, Color color, float width);
    void PushClip(const Rect& rect) { _clips.push_back(_clips.empty() ? rect : _clips.back().Intersect(rect)); }
    void PopClip() {
        if (!_clips.empty()) _clips.pop_back();
    }
    bool InFrame() const { return _inFrame; }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
        bool opaque = false;  // no see-through pixel: drawn unfaded, it needs no blending
        // A picture larger than the screen (a background zoomed to cover it) is made only where
        // it shows: `part` of a picture of fullWidth x fullHeight (0: the texture is all of it).
        int fullWidth = 0;
        int fullHeight = 0;
        bool ahead = false;  // made ahead and not drawn yet: kept until its screen comes
        SDL_Rect part{0, 0, 0, 0};
        bool Covers(const SDL_Rect& need) const { return PartCovers(fullWidth, part, need); }
        /// The width of the whole picture this texture is of.
        int MadeWidth() const { return fullWidth ? fullWidth : width; }
    };
    /// Whether a picture made as `part` of a whole `fullWidth` across (0: made whole) holds `need`.
    static bool PartCovers(int fullWidth, const SDL_Rect& part, const SDL_Rect& need) {
        return fullWidth == 0 || (need.x >= part.x && need.y >= part.y && need.x + need.w <= part.x + part.w &&
                                  need.y + need.h <= part.y + part.h);
    }
    struct TextTexture {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int width = 0;
        int height = 0;
        int pad = 0;
        int64_t lastUsed = 0;
    };

    struct PendingArt;

    void FlushCaches();
    void EvictUnused();
    /// A texture for a picture of this size: a spare one of that size if there is one.
    SDL_Texture* NewTexture(int width, int height);
    /// Gives back a picture's texture: a large one is kept as a spare for a while, as the next
    /// screen's background is usually the same size (a new one costs a large software GPU
    /// milliseconds to clear and map), else it is destroyed.
    void Retire(SDL_Texture* texture);
    struct SpareTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int64_t since = 0;  // the frame it was given back
    };
    std::vector<SpareTexture> _spares;
    /// The frame's drawing: cameras, render passes, overlay, composition.
    void DrawPass();
    /// `large`: the sprite covers much of the screen and is rasterised close to its shown size.
    /// `shown`: where a large sprite drawn unrotated lands on the screen; only the part of its
    /// picture that shows there is made.
    const Texture& SpriteTexture(const SpriteInfo* sprite, float pixelScale, bool large, const Rect* shown = nullptr);
    /// Puts finished art into its texture (the rows not uploaded yet) and forgets its pixels.
    const Texture* Upload(uint64_t key, PendingArt& art);
    /// Uploads up to `rows` more rows of finished art into its texture; true once all are in.
    bool UploadRows(PendingArt& art, int rows, std::string& error);
    /// Uploads as many more rows of finished art as the frame's slice has room for (at least
    /// one while it has any), and takes them from it; true once all are in.
    bool UploadSlice(PendingArt& art, std::string& error);
    /// Uploads art made ahead, a slice of it a frame.
    void UploadAhead();
    /// What a frame puts into textures a slice at a time (art made ahead, art under a cover):
    /// about a millisecond of a software GPU.
    static constexpr int64_t AHEAD_UPLOAD_BYTES = 2 * 1024 * 1024;
    /// Under a cover kept up, text is laid out for at most this long a frame (a stage select's
    /// dozens of numbers), the cover staying up until all of it is in.
    static constexpr std::chrono::microseconds COVERED_TEXT_TIME{3000};
    /// `ahead`: for art not drawn yet, made after all the art frames are waiting for.
    /// `part`: only that part of the width x height picture.
    std::unique_ptr<PendingArt> Rasterise(const SpriteInfo& sprite, int width, int height, bool ahead = false,
                                          const SDL_Rect* part = nullptr);
    /// The part of a width x height picture drawn over `shown` that lies on the screen (with a
    /// margin for filtering, in steps so that a small move needs no new picture).
    SDL_Rect PartShown(const Rect& shown, int width, int height) const;
    /// A large picture of one colour is kept as a square this many pixels across.
    static constexpr int UNIFORM_EDGE = 4;
    /// Pictures are cut to the screen in steps of this many pixels.
    static constexpr int PART_STEP = 32;
    /// The texture key of an SVG sprite drawn at `pixelScale`, and the picture's size.
    static uint64_t SvgKey(const SpriteInfo& sprite, float pixelScale, bool large, int& width, int& height);
    /// Marks the key of a large picture (its low bits are the size step, not the size).
    static constexpr uint64_t LARGE_KEY = uint64_t{1} << 31;
    /// Whether a sprite shown this big covers much of the screen (a background).
    bool IsLarge(float width, float height) const;
    /// Starts rasterising the art of the hidden renderables (switched off until later: a clear
    /// screen's background, an effect) and of what the passes hold hidden (a panel shown at the
    /// clear), at the size they would be drawn at now.
    void PrefetchHidden();
    /// Sends an SVG sprite's picture to the workers as art made ahead, unless it is made or
    /// being made.
    void MakeAhead(const SpriteInfo& sprite, uint64_t key, int width, int height, const SDL_Rect& part, bool large);
    /// Pictures larger than this are rasterised in bands of about this many pixels, in parallel.
    static constexpr int64_t BAND_PIXELS = 256 * 1024;
    const Texture* AnySizeOf(const SpriteInfo* sprite);
    const Texture& Placeholder();
    SDL_Texture* White();
    const TextTexture* Text(const std::string& text, int pixelSize, bool bold, int outline, float maxWidth,
                            TextAlign align, float lineSpacing);
    void DrawItems(const CameraView& view);
    /// The frame around a game view that does not fill it: the backdrop, then the game.
    void DrawBackdrop(SDL_Texture* game);
    /// Applies the clip stack and an extra clip; false when nothing can show.
    bool ApplyClip(const Rect* extra);
    void Copy(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst, float rotation, const SDL_FPoint* pivot,
              SDL_RendererFlip flip, Color tint, bool opaque = false, float snap = 0.0f);

    Window& _window;
    uint64_t _generation = 0;
    bool _drawEveryFrame = true;
    bool _inFrame = false;
    int64_t _frameStamp = 0;
    DrawList _list;
    std::vector<Rect> _clips;
    bool _clipSet = false;
    SDL_Rect _clipNow{0, 0, 0, 0};
    std::unordered_map<uint64_t, Texture> _textures;
    std::unordered_map<std::string, TextTexture> _texts;
    /// The first frame's text, laid out while the window's renderer starts.
    struct EarlyText {
        std::string key, text;
        int pixelSize = 0;
        bool bold = false;
        int outline = 0;
        float maxWidth = 0.0f;
        TextAlign align = TextAlign::Left;
        float lineSpacing = 1.0f;
        FontLibrary::Block block;
    };
    std::vector<EarlyText> _earlyTexts;
    void FreeEarlyTexts();
    // The size each text (with its style) was last drawn at, and when: a size that changes
    // from frame to frame is made in steps.
    struct TextSize {
        int pixelSize = 0;
        int64_t frame = 0;
    };
    std::unordered_map<std::string, TextSize> _textSizes;
    static constexpr size_t MAX_TEXT_SIZES = 1024;
    static constexpr double TEXT_STEPS_PER_OCTAVE = 4.0;
    Texture _placeholder;
    SDL_Texture* _white = nullptr;
    std::vector<std::string> _pendingCaptures;
    std::vector<uint32_t> _reportedBroken;

    std::unique_ptr<RasterWorkers> _workers;
    std::unordered_map<uint64_t, std::unique_ptr<PendingArt>> _pending;
    bool _waitForArt = true;    // this pass waits for art being rasterised (else skips it)
    bool _standIns = false;     // a window's frame: art not made yet at its size may show another size
    bool _artMissing = false;   // this pass left out visible art that is not rasterised yet
    bool _covered = false;      // this pass drew an opaque full-screen cover over everything before it
    Color _coverColor;
    bool _lastCovered = false;  // the last frame shown ended under such a cover
    bool _holding = false;      // a cover is being kept up, since _holdStart
    std::chrono::steady_clock::time_point _holdStart;
    std::string _startError;
    bool _toldNoSvg = false;   // that the SVG renderer is missing
    bool _sketching = false;   // a pass that only sends the art it meets to the workers
    std::chrono::steady_clock::duration _textTime{};  // spent laying out text this frame
    bool _hiddenPass = false;  // ... as art made ahead, for what is not shown yet
    bool _capturing = false;    // CaptureNow's frame, which must show everything
    // The scales each large sprite was drawn at in the last frame and in this one: a size that
    // changes from frame to frame is not made.
    struct LargeScales {
        std::vector<float> last, now;
        int64_t frame = -1;
    };
    std::unordered_map<uint32_t, LargeScales> _largeScales;
    /// Another size of a background stands in while its size changes if at least this large.
    static constexpr float STAND_IN_LEAST = 0.8f;
    int64_t _uploadBudget = 0;          // bytes this frame may still put into textures a slice at a time
    SDL_Point _bounds{0, 0};            // the area drawn on now: the screen, or the window's output
    const Scene* _lastScene = nullptr;  // the active scene of the last frame
    int64_t _prefetchFrame = -1;        // the frame that rasterises the hidden art ahead
};

} // namespace engine
