#pragma once
// The UI toolkit over the renderer and the input layer: Graphics draws (in the UI render pass,
// between the cameras and the overlay), Screen gives the size, Input the pointers. Installed at
// start-up by the command-line app; tests keep the headless backend or their own.
#include <cstdint>

#include "engine/ui/UIBackend.h"

namespace engine {

class GraphicsUIBackend final : public UIBackend {
public:
    GraphicsUIBackend();
    ~GraphicsUIBackend() override;

    Vector2 ScreenSize() const override;
    bool SpriteSize(const std::string& sprite, Vector2& pixels) const override;
    Vector2 MeasureText(const std::string& text, const std::string& font, float size, float wrapWidth) const override;
    void DrawSprite(const SpriteDraw& draw) override;
    void DrawText(const TextDraw& draw) override;
    InputState PollInput() override;

private:
    uint64_t _pass = 0;
    int _stickX = 0;  // where the left stick leans for menus: -1, 0 or 1 (a lean moves once)
    int _stickY = 0;
};

} // namespace engine
