#include "src/native/DesktopNativeHostView.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/native/ActivitySpinner.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "src/native/DesktopNativeHost.h"

WIGDROP_COMPONENT(DesktopNativeHostView);

namespace {
// Laid out for the default 540-pixel-wide screen and scaled to the real one.
constexpr float REFERENCE_WIDTH = 540.0f;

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
    l.scale = std::max(0.25f, width / REFERENCE_WIDTH);
    const float boxWidth = panel.fullScreen ? width : width * 0.84f;
    l.title.fontSize = 34.0f * l.scale;
    l.title.bold = true;
    l.title.align = engine::TextAlign::Center;
    l.title.maxWidth = boxWidth * 0.9f;
    l.body = l.title;
    l.body.fontSize = 22.0f * l.scale;
    l.body.bold = false;
    if (panel.fullScreen) {
        l.box = {0, 0, width, height};
    } else {
        // As tall as its text and buttons need, up to most of the screen.
        float content = engine::Graphics::MeasureText(panel.title, l.title).y + TITLE_GAP * l.scale;
        for (const auto& line : panel.lines) content += engine::Graphics::MeasureText(line, l.body).y + LINE_GAP * l.scale;
        const float boxHeight = std::min(height * 0.9f, content + (3 * PADDING + BUTTON_HEIGHT) * l.scale);
        l.box = {(width - boxWidth) * 0.5f, (height - boxHeight) * 0.5f, boxWidth, boxHeight};
    }
    const float buttonWidth = 150.0f * l.scale;
    const float buttonHeight = BUTTON_HEIGHT * l.scale;
    const float gap = 20.0f * l.scale;
    const float count = static_cast<float>(panel.buttons.size());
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
    _host->Tick();
    if (_host->Panels().empty()) return;
    // Only the topmost panel takes presses, as a dialog over the game would.
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    const auto& panel = _host->Panels().back();
    const PanelLayout layout = Layout(panel, width, height);
    for (const auto& p : PressesThisFrame(height)) {
        for (size_t i = 0; i < layout.buttons.size(); ++i) {
            if (layout.buttons[i].Contains(p)) {
                const std::string label = panel.buttons[i].label;  // pressing may close the panel
                _host->PressButton(label);
                return;
            }
        }
    }
    if (engine::Input::GetKeyDown("Escape")) _host->PressButton("Close");
}

void DesktopNativeHostView::OnOverlay() {
    if (!_host) return;
    if (engine::ActivitySpinner::IsSpinning()) {
        // The phone's busy spinner: a turning ring of dots in the middle of the screen.
        const float size = 80.0f * std::max(0.25f, static_cast<float>(engine::Screen::Width()) / REFERENCE_WIDTH);
        const float turn = std::fmod(static_cast<float>(engine::Time::UnscaledTimeSinceStart()) * 360.0f, 360.0f);
        engine::Graphics::DrawSprite("Spinner", {(engine::Screen::Width() - size) * 0.5f, (engine::Screen::Height() - size) * 0.5f, size, size}, turn);
    }
    if (_host->Panels().empty()) return;
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    for (const auto& panel : _host->Panels()) {
        const PanelLayout l = Layout(panel, width, height);
        if (!panel.fullScreen) engine::Graphics::DrawRect({0, 0, width, height}, {0, 0, 0, 0.45f});
        engine::Graphics::DrawRect(l.box, panel.fullScreen ? engine::Color{0.05f, 0.05f, 0.08f, 0.96f}
                                                           : engine::Color{0.97f, 0.96f, 0.92f, 1.0f});
        const engine::Color ink = panel.fullScreen ? engine::Color::White() : engine::Color{0.15f, 0.12f, 0.1f, 1.0f};
        engine::TextStyle title = l.title;
        title.color = ink;
        engine::TextStyle body = l.body;
        body.color = ink;
        const float centreX = l.box.x + l.box.width * 0.5f;
        float y = l.box.y + (panel.fullScreen ? l.box.height * 0.3f : PADDING * l.scale);
        y = engine::Graphics::DrawText(panel.title, {centreX, y}, title).YMax() + TITLE_GAP * l.scale;
        // Lines that do not fit above the buttons are left out rather than drawn over them.
        const float limit = l.buttons.empty() ? l.box.YMax() : l.buttons.front().y - LINE_GAP * l.scale;
        for (const auto& line : panel.lines) {
            if (y + engine::Graphics::MeasureText(line, body).y > limit) break;
            y = engine::Graphics::DrawText(line, {centreX, y}, body).YMax() + LINE_GAP * l.scale;
        }
        engine::TextStyle label = body;
        label.valign = engine::TextVAlign::Middle;
        label.color = engine::Color::White();
        for (size_t i = 0; i < l.buttons.size(); ++i) {
            const auto& r = l.buttons[i];
            engine::Graphics::DrawRect(r, {0.2f, 0.45f, 0.85f, 1.0f});
            engine::Graphics::DrawText(panel.buttons[i].label, {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, label);
        }
    }
}

void DesktopNativeHostView::DumpState(nlohmann::json& out) const {
    nlohmann::json panels = nlohmann::json::array();
    if (_host) {
        for (const auto& p : _host->Panels()) panels.push_back({{"title", p.title}, {"lines", p.lines}});
    }
    out["panels"] = panels;
}
