/*
 * Connects the UI toolkit to the renderer, the screen and the input layer. While an object of the
 * class exists, a render pass calls back into UISystem to draw, and the draw methods here turn
 * toolkit rectangles and text settings into Graphics calls, flipping the y axis on the way.
 * Polling gathers touches, mouse, keys and controller into one InputState. The stick's last step
 * is the only input state kept between polls.
 */
#include "engine/ui/GraphicsUIBackend.h"

#include <SDL.h>

#include <cmath>
#include <memory>

#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// UI rectangles have y up from the bottom; the renderer's have y down from the top.
Rect ToScreenRect(const UIBackend::Rect& r) {
    // The top edge in y-up terms becomes the new y. On a screen 720 high, a rectangle at y 100
    // with height 50 lands at 720 - 150 = 570.
    return {r.x, static_cast<float>(Screen::Height()) - (r.y + r.height), r.width, r.height};
}

TextStyle StyleFor(const UIBackend::TextDraw& d) {
    TextStyle s;
    s.fontSize = d.size;
    s.color = d.color;
    s.align = d.align == UIBackend::TextAlign::Left ? TextAlign::Left
                                                    : (d.align == UIBackend::TextAlign::Right ? TextAlign::Right : TextAlign::Center);
    // DrawText passes the top of the box as its position, so the vertical alignment has to stay
    // Top.
    s.valign = TextVAlign::Top;
    if (d.effect == UIBackend::TextEffect::Outline) {
        s.outline = d.effectColor;
        // The outline is at least 1 wide, even when the given distance is smaller.
        s.outlineWidth = std::max(1.0f, d.effectDistance.x);
    } else if (d.effect == UIBackend::TextEffect::Shadow) {
        s.shadow = d.effectColor;
        s.shadowOffset = {d.effectDistance.x, d.effectDistance.y};
    }
    s.maxWidth = d.wrap ? d.rect.width : 0.0f;
    // The toolkit gives extra space per line, the renderer takes a factor of the font size: size
    // 20 with 5 extra gives 1.25. A size of zero keeps the default and avoids dividing by zero.
    if (d.size > 0.0f) s.lineSpacing = 1.0f + d.lineSpacing / d.size;
    return s;
}

// The keys the toolkit passes on as key notifications.
const char* const KEY_NAMES[] = {"Return", "Keypad Enter", "Escape", "Tab", "Backspace", "Space", "Up", "Down", "Left", "Right"};

using Navigation = UIBackend::Navigation;

// Ties one key or controller button to a menu command. Several inputs may share a command, and the
// name is looked up as a button or as a key depending on pad.
struct Binding {
    const char* name;
    bool pad;  // a controller button, else a key
    Navigation command;
};
const Binding NAVIGATION_BINDINGS[] = {
    {"Up", false, Navigation::Up},           {"Down", false, Navigation::Down},
    {"Left", false, Navigation::Left},       {"Right", false, Navigation::Right},
    {"Return", false, Navigation::Submit},   {"Keypad Enter", false, Navigation::Submit},
    {"Space", false, Navigation::Submit},    {"Escape", false, Navigation::Back},
    {"dpup", true, Navigation::Up},          {"dpdown", true, Navigation::Down},
    {"dpleft", true, Navigation::Left},      {"dpright", true, Navigation::Right},
    {"a", true, Navigation::Submit},         {"b", true, Navigation::Back},
    {"start", true, Navigation::Back},
};

// A stick leaning past this (of 1) moves the focus once; it must come back under the lower
// mark before it moves it again, so a wobble at the edge does not step twice.
constexpr float STICK_STEP = 0.6f;
constexpr float STICK_REST = 0.3f;

// The stick's lean on one axis as a step: -1, 0 or 1, keeping the last one in the band between.
int StickStep(float value, int last) {
    // With last starting at 0, leans of 0.7, 0.5, 0.65 and 0.2 give 1, 1, 1 and 0, which makes a
    // single step.
    if (value >= STICK_STEP) return 1;
    if (value <= -STICK_STEP) return -1;
    if (std::fabs(value) < STICK_REST) return 0;
    return last;
}

} // namespace

GraphicsUIBackend::GraphicsUIBackend() {
    // The returned id is kept because the destructor needs it to remove the pass.
    _pass = Graphics::AddRenderPass(Graphics::PASS_UI, [] { UISystem::DrawAll(); }, [] { UISystem::DrawHidden(); });
    UISystem::SetDrawnByRenderer(true);
}

GraphicsUIBackend::~GraphicsUIBackend() {
    Graphics::RemoveRenderPass(_pass);
    UISystem::SetDrawnByRenderer(false);
}

Vector2 GraphicsUIBackend::ScreenSize() const {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

bool GraphicsUIBackend::SpriteSize(const std::string& sprite, Vector2& pixels) const {
    const Vector2 size = Graphics::SpriteSize(sprite);
    // A size that is not positive counts as no sprite, and pixels is then left untouched.
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    pixels = size;
    return true;
}

// The font name is ignored, so the result depends only on the text, the size and the wrap width.
Vector2 GraphicsUIBackend::MeasureText(const std::string& text, const std::string&, float size, float wrapWidth) const {
    TextStyle s;
    s.fontSize = size;
    s.maxWidth = wrapWidth;
    return Graphics::MeasureText(text, s);
}

void GraphicsUIBackend::DrawSprite(const SpriteDraw& d) {
    // Inside this class the plain name Rect means UIBackend::Rect, so the renderer's type needs
    // its namespace.
    engine::Rect dest = ToScreenRect(d.rect);
    if (d.rotation == 0.0f) {
        // Whole pixels keep the seams between the nine slices (and neighbouring sprites) closed.
        const float x0 = std::round(dest.x), y0 = std::round(dest.y);
        // Both edges are rounded and the width is their difference; rounding the width itself
        // could open a gap. With x 10.4 and width 20.3 the edges become 10 and 31, and a neighbour
        // starting at 30.7 also starts at 31.
        dest = {x0, y0, std::round(dest.x + dest.width) - x0, std::round(dest.y + dest.height) - y0};
    }
    engine::Rect clip;
    if (d.clipped) clip = ToScreenRect(d.clip);
    SliceBorders slice;
    if (d.sliced) {
        slice = {d.borderLeft, d.borderTop, d.borderRight, d.borderBottom, d.borderScale};
    }
    // The angle changes sign because flipping the y axis reverses the direction of turning. The
    // clip and slice pointers refer to locals and are valid only during this call.
    Graphics::DrawSprite(d.sprite, dest, -d.rotation, d.color, d.clipped ? &clip : nullptr, d.sliced ? &slice : nullptr);
}

void GraphicsUIBackend::DrawText(const TextDraw& d) {
    const engine::Rect box = ToScreenRect(d.rect);
    engine::Rect clip;
    if (d.clipped) clip = ToScreenRect(d.clip);
    Vector2 at{box.x, box.y};
    // The anchor has to agree with the alignment set in StyleFor. A box at x 100 with width 200
    // anchors at 100, 200 or 300 for left, centre or right.
    if (d.align == TextAlign::Center) at.x = box.x + box.width * 0.5f;
    if (d.align == TextAlign::Right) at.x = box.x + box.width;
    Graphics::DrawText(d.text, at, StyleFor(d), d.clipped ? &clip : nullptr);
}

UIBackend::InputState GraphicsUIBackend::PollInput() {
    InputState s;
    for (const Touch& t : Input::Touches()) {
        // A touch that has ended is still listed, with its last member false, so the toolkit can
        // see the release.
        s.touches.push_back({t.fingerId, t.position, t.phase != TouchPhase::Ended});
    }
    s.mousePresent = true;
    s.mousePosition = Input::MousePosition().XY();
    for (const char* name : KEY_NAMES) {
        if (Input::GetKeyDown(name)) s.keys.push_back(static_cast<int>(SDL_GetKeyFromName(name)));
    }
    for (const Binding& b : NAVIGATION_BINDINGS) {
        if (b.pad ? Input::GetButtonDown(b.name) : Input::GetKeyDown(b.name)) s.navigation.push_back(b.command);
        // The press is tested first, so a press and release seen in the same poll arrive as Submit
        // and then SubmitRelease.
        if (b.command == Navigation::Submit && (b.pad ? Input::GetButtonUp(b.name) : Input::GetKeyUp(b.name)))
            s.navigation.push_back(Navigation::SubmitRelease);
    }
    const int stickX = StickStep(Input::GetAxis("leftx"), _stickX);
    const int stickY = StickStep(Input::GetAxis("lefty"), _stickY);
    // A command is sent only when the step changes to a non-zero value, so a held stick does not
    // repeat, while a swing straight from one side to the other does count.
    if (stickX != 0 && stickX != _stickX) s.navigation.push_back(stickX > 0 ? Navigation::Right : Navigation::Left);
    if (stickY != 0 && stickY != _stickY) s.navigation.push_back(stickY > 0 ? Navigation::Down : Navigation::Up);
    // Stored on every poll, zero included; the return to rest is what lets the next lean count.
    _stickX = stickX;
    _stickY = stickY;
    return s;
}

} // namespace engine
