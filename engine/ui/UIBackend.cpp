/*
 * Picks the backend that UI code talks to. Current() returns the installed one, or a built-in
 * windowless backend kept in the same service, so callers get a usable reference whether or not
 * anything is installed. The installed pointer is stored as it is, so the object behind it must
 * outlive its use or be replaced first.
 */
#include "engine/ui/UIBackend.h"

#include "engine/core/Services.h"

#include <algorithm>

namespace engine {
namespace {

/// No window: the screen is a size, text is measured with a rough average glyph width, nothing
/// is drawn and no pointer exists.
class HeadlessBackend final : public UIBackend {
public:
    Vector2 screen{540.0f, 960.0f};

    Vector2 ScreenSize() const override { return screen; }
    bool SpriteSize(const std::string&, Vector2&) const override { return false; }
    // Wraps at the glyph that would overflow, not at word boundaries. With size 20 and wrapWidth
    // 100 a glyph is 11 wide, so nine fit and ten letters measure 99 by 48. Empty text still has
    // the height of one line.
    Vector2 MeasureText(const std::string& text, const std::string&, float size, float wrapWidth) const override {
        const float glyph = size * 0.55f;
        float widest = 0.0f;
        float line = 0.0f;
        int lines = 1;
        for (unsigned char c : text) {
            if ((c & 0xC0) == 0x80) continue;  // continuation bytes of one UTF-8 glyph
            if (c == '\n') {
                widest = std::max(widest, line);
                line = 0.0f;
                ++lines;
                continue;
            }
            // The line > 0 test keeps a glyph wider than the box on its own line, with no empty
            // line counted before it.
            if (wrapWidth > 0.0f && line + glyph > wrapWidth && line > 0.0f) {
                widest = std::max(widest, line);
                line = 0.0f;
                ++lines;
            }
            line += glyph;
        }
        widest = std::max(widest, line);
        return {widest, lines * size * 1.2f};
    }
    void DrawSprite(const SpriteDraw&) override {}
    void DrawText(const TextDraw&) override {}
    InputState PollInput() override { return {}; }
};

struct BackendState final : Service {
    HeadlessBackend headless;
    UIBackend* installed = nullptr;
};
BackendState& TheState() { return Services::Get<BackendState>(); }

} // namespace

UIBackend& UIBackend::Current() {
    BackendState& s = TheState();
    return s.installed ? *s.installed : s.headless;
}
void UIBackend::Install(UIBackend* backend) { TheState().installed = backend; }
bool UIBackend::IsInstalled() { return TheState().installed != nullptr; }
void UIBackend::SetHeadlessScreenSize(Vector2 pixels) { TheState().headless.screen = pixels; }

} // namespace engine
