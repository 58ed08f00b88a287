#pragma once
// Connects the UI toolkit to this build's renderer and input layer: widgets are drawn in the
// renderer's UI pass and touches come from engine::Input (so scripted input and the built-in
// player reach widgets and the touch catcher like a finger). Installed once at start-up.
#include "engine/ui/UIBackend.h"

class DesktopUIBackend final : public engine::UIBackend {
public:
    /// Installs the backend and the UI drawing pass (once per process).
    static void Install();

    engine::Vector2 ScreenSize() const override;
    bool SpriteSize(const std::string& sprite, engine::Vector2& pixels) const override;
    engine::Vector2 MeasureText(const std::string& text, const std::string& font, float size, float wrapWidth) const override;
    void DrawSprite(const SpriteDraw& draw) override;
    void DrawText(const TextDraw& draw) override;
    InputState PollInput() override;
};
