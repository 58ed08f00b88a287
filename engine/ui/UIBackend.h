#pragma once
// What the UI toolkit needs from the platform: the screen size, sprite picture sizes, text
// measuring, drawing and this frame's pointer state. The toolkit never talks to the renderer or
// the input layer directly, so its layout, routing and tweens run (and are tested) without a
// window; the desktop build installs a backend over the renderer and the input layer.
//
// Screen coordinates here are pixels with y up from the bottom-left corner.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class UIBackend {
public:
    struct Rect {
        float x = 0.0f;  // left
        float y = 0.0f;  // bottom
        float width = 0.0f;
        float height = 0.0f;
        bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    };

    enum class TextAlign { Left, Center, Right };
    enum class TextEffect { None, Shadow, Outline };

    struct SpriteDraw {
        std::string sprite;
        Rect rect;
        float rotation = 0.0f;  // degrees, counter-clockwise about the rect's centre
        Color color;
        bool sliced = false;
        float borderLeft = 0.0f;  // 9-slice borders in picture pixels
        float borderBottom = 0.0f;
        float borderRight = 0.0f;
        float borderTop = 0.0f;
        float borderScale = 1.0f;  // screen pixels per picture pixel
        bool clipped = false;
        Rect clip;
    };

    struct TextDraw {
        std::string text;
        std::string font;
        float size = 20.0f;  // pixels
        Color color;
        TextAlign align = TextAlign::Left;
        Rect rect;           // the text box; lines start at its top
        bool wrap = true;    // wrap at the box width
        float lineSpacing = 0.0f;  // extra pixels between lines
        TextEffect effect = TextEffect::None;
        Color effectColor = Color::Black();
        Vector2 effectDistance{1.0f, 1.0f};  // pixels
        bool clipped = false;
        Rect clip;
    };

    /// One pointer this frame. A mouse is finger 0 while its left button is held.
    struct Pointer {
        int fingerId = 0;
        Vector2 position;
        bool down = true;  // false: released this frame (at `position`)
    };

    /// Menu commands from keys and a game controller (UIFocus acts on them).
    enum class Navigation { Up, Down, Left, Right, Submit, SubmitRelease, Back };

    struct InputState {
        std::vector<Pointer> touches;  // fingers down now, and those released this frame
        bool mousePresent = false;     // a mouse hovers (desktop)
        Vector2 mousePosition;
        float scroll = 0.0f;           // wheel steps this frame, positive away from the user
        std::vector<int> keys;         // keys pressed this frame (SDL key codes)
        std::string text;              // text typed this frame (UTF-8)
        std::vector<Navigation> navigation;  // menu commands this frame, in order
    };

    virtual ~UIBackend() = default;

    virtual Vector2 ScreenSize() const = 0;
    /// The picture's size in pixels; false for an unknown sprite.
    virtual bool SpriteSize(const std::string& sprite, Vector2& pixels) const = 0;
    /// Width and height in pixels of the text as DrawText would lay it out (0 = no wrapping).
    virtual Vector2 MeasureText(const std::string& text, const std::string& font, float size, float wrapWidth) const = 0;
    virtual void DrawSprite(const SpriteDraw& draw) = 0;
    virtual void DrawText(const TextDraw& draw) = 0;
    virtual InputState PollInput() = 0;

    /// The installed backend; a headless one (fixed screen, no input, no drawing) by default.
    static UIBackend& Current();
    /// Installs a backend (null restores the headless one). The caller keeps ownership.
    static void Install(UIBackend* backend);
    static bool IsInstalled();
    /// Screen size of the headless backend (the `--screen` size in headless runs).
    static void SetHeadlessScreenSize(Vector2 pixels);
};

} // namespace engine
