/*
 * Drives the host once a frame and draws its panels over the game. Update ticks the host, matches
 * the windows to its panels and passes on presses; OnOverlay then draws. Drawing uses the copies
 * in _shown, not the host's list, so a panel the host has already dropped can still animate shut.
 * Each copy has a Window whose alpha or scale tells how far it is open. Layout serves both input
 * and drawing, which keeps the pressed areas where the buttons appear.
 */
#include "src/native/DesktopNativeHostView.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Localization.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/native/ActivitySpinner.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIPanel.h"
#include "src/native/DesktopNativeHost.h"
#include "src/ui/Window.h"

WIGDROP_COMPONENT(DesktopNativeHostView);

namespace {
// The host keys its texts in English; the player reads them in the chosen language.
const std::string& Tr(const std::string& text) { return engine::Localization::Text(text); }
// Laid out for the default 540-pixel-wide screen and scaled to the real one.
constexpr float REFERENCE_WIDTH = 540.0f;

// Measured in screen pixels with y down, for a fully open panel; the opening animation is applied
// only when drawing. The button rectangles have the same order and count as the panel's buttons,
// so one index serves both.
struct PanelLayout {
    engine::Rect box;
    float scale = 1.0f;
    engine::TextStyle title;
    engine::TextStyle body;
    std::vector<engine::Rect> buttons;
};

constexpr float TITLE_GAP = 16.0f;
constexpr float LINE_GAP = 6.0f;
constexpr float PADDING = 20.0f;
constexpr float BUTTON_HEIGHT = 48.0f;

PanelLayout Layout(const DesktopNativeHost::Panel& panel, float width, float height) {
    PanelLayout l;
    // A 1080-pixel-wide screen gives scale 2 and a 68-pixel title. The lower bound keeps text from
    // vanishing on a very narrow one.
    l.scale = std::max(0.25f, width / REFERENCE_WIDTH);
    const float boxWidth = panel.fullScreen ? width : width * 0.84f;
    l.title.fontSize = 34.0f * l.scale;
    l.title.bold = true;
    l.title.align = engine::TextAlign::Center;
    l.title.maxWidth = boxWidth * 0.9f;
    // Copied after the title is set up, so the body inherits its centring and wrap width and
    // changes only size and weight.
    l.body = l.title;
    l.body.fontSize = 22.0f * l.scale;
    l.body.bold = false;
    if (panel.fullScreen) {
        l.box = {0, 0, width, height};
    } else {
        // As tall as its text and buttons need, up to most of the screen.
        float content = engine::Graphics::MeasureText(Tr(panel.title), l.title).y + TITLE_GAP * l.scale;
        // Measures the translated text, since its length, and so its wrapping, differs between
        // languages.
        for (const auto& line : panel.lines) content += engine::Graphics::MeasureText(Tr(line), l.body).y + LINE_GAP * l.scale;
        // The three paddings lie above the text, between text and buttons, and below the buttons:
        // at scale 1 they and the button row add 108 pixels to the text.
        const float boxHeight = std::min(height * 0.9f, content + (3 * PADDING + BUTTON_HEIGHT) * l.scale);
        l.box = {(width - boxWidth) * 0.5f, (height - boxHeight) * 0.5f, boxWidth, boxHeight};
    }
    const float buttonWidth = 150.0f * l.scale;
    const float buttonHeight = BUTTON_HEIGHT * l.scale;
    const float gap = 20.0f * l.scale;
    const float count = static_cast<float>(panel.buttons.size());
    // At scale 1 two buttons take 2 * 150 + 20 = 320 pixels. The maximum keeps a panel without
    // buttons from getting a negative gap.
    const float rowWidth = count * buttonWidth + std::max(0.0f, count - 1.0f) * gap;
    float x = l.box.x + (l.box.width - rowWidth) * 0.5f;
    const float y = l.box.YMax() - buttonHeight - (panel.fullScreen ? 80.0f : PADDING) * l.scale;
    for (size_t i = 0; i < panel.buttons.size(); ++i) {
        l.buttons.push_back({x, y, buttonWidth, buttonHeight});
        x += buttonWidth + gap;
    }
    return l;
}

// Presses in screen pixels with y down, like the drawing.
std::vector<engine::Vector2> PressesThisFrame(float height) {
    std::vector<engine::Vector2> out;
    for (const auto& t : engine::Input::Touches()) {
        // Touches count y from the bottom: on a 960-pixel-high screen a touch at 100 becomes 860.
        // Taking only the Began phase makes a held finger press once.
        if (t.phase == engine::TouchPhase::Began) out.push_back({t.position.x, height - t.position.y});
    }
    return out;
}
} // namespace

void DesktopNativeHostView::Update() {
    if (!_host) {
        engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    // Ticked before anything else, so panels opened or closed by a timer are followed and can be
    // pressed in this same frame.
    _host->Tick();
    FollowHost();
    if (_host->Panels().empty()) return;
    // Only the topmost panel takes presses, as a dialog over the game would.
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    // A reference into the host's list, which pressing a button may change; after PressButton
    // neither it nor the layout may be used.
    const auto& panel = _host->Panels().back();
    const PanelLayout layout = Layout(panel, width, height);
    for (const auto& p : PressesThisFrame(height)) {
        for (size_t i = 0; i < layout.buttons.size(); ++i) {
            if (layout.buttons[i].Contains(p)) {
                const std::string label = panel.buttons[i].label;  // pressing may close the panel
                _host->PressButton(label);
                // Followed a second time so that closing starts in this frame. The return then
                // limits a frame to one button press, as the layout is out of date.
                FollowHost();
                return;
            }
        }
    }
    // Escape, or a pad's east or Start button, closes it where it has a way out.
    if (engine::UIFocus::BackDown() && _host->PressButton("Close")) FollowHost();
}

// Brings _shown in line with the host: the first loop adds and updates, the second closes and
// removes. Entries are matched by kind, so two panels of one kind would share a window. Calling it
// twice in a frame does no harm, as a second pass finds the work done.
void DesktopNativeHostView::FollowHost() {
    using Kind = DesktopNativeHost::PanelKind;
    for (const auto& panel : _host->Panels()) {
        auto it = std::find_if(_shown.begin(), _shown.end(), [&](const Shown& e) { return e.panel.kind == panel.kind; });
        if (it == _shown.end()) {
            engine::Runtime& runtime = engine::Runtime::Current();
            engine::GameObject* object = runtime.CreateObject("HostPanel");
            // Kept inactive while it is put together, so parent, alpha and animation type are in
            // place before the window goes live.
            object->SetActive(false);
            object->transform().SetParent(&transform(), false);
            object->AddComponent<engine::UIPanel>()->SetAlpha(0.0f);
            Window* window = object->AddComponent<Window>();
            // A full-screen video fades in; dialogs grow out of their centre.
            window->AnimationType = panel.fullScreen ? Window::WindowAnimationType::Fade : Window::WindowAnimationType::Scale;
            object->SetActive(true);
            window->Open();
            _shown.push_back({panel, window});
            continue;
        }
        it->panel = panel;  // the count-down's lines change
        // A panel that comes back while its old window is still closing reuses that window and
        // opens it again.
        if (Window* window = it->window.Get(); window && !window->IsOpen()) window->Open();
    }
    for (auto it = _shown.begin(); it != _shown.end();) {
        const Kind kind = it->panel.kind;
        const bool open = std::any_of(_host->Panels().begin(), _host->Panels().end(), [kind](const auto& p) { return p.kind == kind; });
        Window* window = it->window.Get();
        if (!open && window && window->IsOpen()) window->Close();
        // A closed panel stays until its window has shrunk or faded to zero, drawn from its last
        // copy. If the window is already gone there is nothing to wait for.
        if (!open && (!window || Openness(*it) <= 0.0f)) {
            if (window) engine::Runtime::Current().Destroy(window->gameObject());
            it = _shown.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads progress from what the window animates: alpha for a fade, horizontal scale for a dialog. A
// window that no longer exists counts as shut.
float DesktopNativeHostView::Openness(const Shown& shown) {
    const Window* window = shown.window.Get();
    if (!window) return 0.0f;
    if (window->AnimationType == Window::WindowAnimationType::Fade) {
        const auto* panel = window->gameObject()->GetComponent<engine::UIPanel>();
        return panel ? panel->Alpha() : 1.0f;
    }
    return window->transform().LocalScale().x;
}

float DesktopNativeHostView::Openness(DesktopNativeHost::PanelKind kind) const {
    for (const Shown& e : _shown) {
        if (e.panel.kind == kind) return Openness(e);
    }
    // A negative result tells a kind that is not shown at all from one that is shown but still at
    // zero.
    return -1.0f;
}

void DesktopNativeHostView::OnOverlay() {
    if (!_host) return;
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    if (engine::ActivitySpinner::IsSpinning()) {
        // The phone's busy spinner: a turning ring of dots in the middle of the screen.
        const float size = 80.0f * std::max(0.25f, width / REFERENCE_WIDTH);
        // One full turn a second: a quarter of a second gives 90 degrees. The ring is drawn before
        // the panels and so lies beneath them.
        const float turn = std::fmod(static_cast<float>(engine::Time::UnscaledTimeSinceStart()) * 360.0f, 360.0f);
        engine::Graphics::DrawSprite("Spinner", {(width - size) * 0.5f, (height - size) * 0.5f, size, size}, turn);
    }
    for (const Shown& shown : _shown) {
        const DesktopNativeHost::Panel& panel = shown.panel;
        const float openness = Openness(shown);
        if (openness <= 0.01f) continue;
        // A scale window shrinks the panel about its centre; a fade window fades it.
        const bool fade = panel.fullScreen;
        // Relies on FollowHost giving full-screen panels the fade and all others the scale; the
        // two choices must change together.
        const float s = fade ? 1.0f : openness;
        const float a = fade ? openness : 1.0f;
        const PanelLayout l = Layout(panel, width, height);
        const float cx = l.box.x + l.box.width * 0.5f;
        const float cy = l.box.y + l.box.height * 0.5f;
        // Moves a point towards the centre: with the centre at 270 and s at 0.5, an x of 110 lands
        // at 190.
        auto at = [&](engine::Vector2 p) { return engine::Vector2{cx + (p.x - cx) * s, cy + (p.y - cy) * s}; };
        auto rect = [&](const engine::Rect& r) {
            const engine::Vector2 o = at({r.x, r.y});
            return engine::Rect{o.x, o.y, r.width * s, r.height * s};
        };
        auto styled = [&](engine::TextStyle style, engine::Color color) {
            style.fontSize *= s;
            // The wrap width shrinks with the font, so lines break in the same places throughout
            // the animation. The style is taken by value, leaving the layout at full size.
            style.maxWidth *= s;
            style.color = {color.r, color.g, color.b, color.a * a};
            return style;
        };
        // Dims the whole screen behind a dialog, deepening as it opens: 0.225 at half open, 0.45
        // at the end.
        if (!panel.fullScreen) engine::Graphics::DrawRect({0, 0, width, height}, {0, 0, 0, 0.45f * openness});
        engine::Graphics::DrawRect(rect(l.box), panel.fullScreen ? engine::Color{0.05f, 0.05f, 0.08f, 0.96f * a}
                                                                 : engine::Color{0.97f, 0.96f, 0.92f, 1.0f});
        const engine::Color ink = panel.fullScreen ? engine::Color::White() : engine::Color{0.15f, 0.12f, 0.1f, 1.0f};
        const engine::TextStyle title = styled(l.title, ink);
        const engine::TextStyle body = styled(l.body, ink);
        // The flow of lines is laid out at full size and then scaled with the panel.
        float y = l.box.y + (panel.fullScreen ? l.box.height * 0.3f : PADDING * l.scale);
        engine::Graphics::DrawText(Tr(panel.title), at({cx, y}), title);
        // Uses the unscaled style, because y runs in full-size coordinates until at() converts it.
        y += engine::Graphics::MeasureText(Tr(panel.title), l.title).y + TITLE_GAP * l.scale;
        // Lines that do not fit above the buttons are left out rather than drawn over them.
        const float limit = l.buttons.empty() ? l.box.YMax() : l.buttons.front().y - LINE_GAP * l.scale;
        for (const auto& line : panel.lines) {
            const float lineHeight = engine::Graphics::MeasureText(Tr(line), l.body).y;
            // Stops at the first line that does not fit, even if a shorter one after it would, so
            // the text is cut at the end and not in the middle.
            if (y + lineHeight > limit) break;
            engine::Graphics::DrawText(Tr(line), at({cx, y}), body);
            y += lineHeight + LINE_GAP * l.scale;
        }
        engine::TextStyle label = styled(l.body, engine::Color::White());
        label.valign = engine::TextVAlign::Middle;
        for (size_t i = 0; i < l.buttons.size(); ++i) {
            const auto& r = l.buttons[i];
            engine::Graphics::DrawRect(rect(r), {0.2f, 0.45f, 0.85f, a});
            engine::Graphics::DrawText(Tr(panel.buttons[i].label), at({r.x + r.width * 0.5f, r.y + r.height * 0.5f}), label);
        }
    }
}

// Reports the host's own list, so a panel that is only animating shut is not included, and texts
// appear as the host holds them, before Tr. Without a host the array is empty but still present.
void DesktopNativeHostView::DumpState(nlohmann::json& out) const {
    nlohmann::json panels = nlohmann::json::array();
    if (_host) {
        for (const auto& p : _host->Panels()) panels.push_back({{"title", p.title}, {"lines", p.lines}});
    }
    out["panels"] = panels;
}
