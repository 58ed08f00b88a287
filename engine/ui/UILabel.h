#pragma once
// Text in a widget's rectangle: font, size (UI units), colour, an outline or shadow in the
// effect colour, alignment, several lines. Overflow decides what happens when the text does
// not fit: shrink the size, clamp, or resize the widget (freely or only in height).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/UIWidget.h"

namespace engine {

enum class UILabelAlignment { Automatic, Left, Center, Right };
enum class UILabelEffect { None, Shadow, Outline };
enum class UILabelOverflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };

class UILabel : public UIWidget {
public:
    /// Content cap, in UI units: a larger size makes the font rasteriser work for minutes.
    static constexpr double MAX_FONT_SIZE = 1000;
    static void DeclareFields(FieldList<UILabel>& f);
    void Awake() override;
    void LateUpdate() override;

    /// The text as set (in a scene or by code): the key of its translation.
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    /// A text the code fills in: `msgid` ("Best {0}") with "{0}", "{1}" ... replaced by `args`.
    /// Text() is it filled in as written ("Best 12"); the label shows its translation, also
    /// after a change of language.
    void SetTextFormat(const std::string& msgid, std::vector<std::string> args);
    /// The text as shown: its translation into the current language (Localization).
    const std::string& ShownText() const;
    const std::string& Font() const { return _font; }
    void SetFont(std::string font) { _font = std::move(font); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }
    UILabelAlignment Alignment() const { return _alignment; }
    void SetAlignment(UILabelAlignment a) { _alignment = a; }
    UILabelEffect EffectStyle() const { return _effectStyle; }
    void SetEffectStyle(UILabelEffect e) { _effectStyle = e; }
    Color EffectColor() const { return _effectColor; }
    void SetEffectColor(Color c) { _effectColor = c; }
    UILabelOverflow Overflow() const { return _overflow; }
    void SetOverflow(UILabelOverflow o) { _overflow = o; }

    /// Applies the overflow rule now (it also runs after every frame).
    void ProcessText();
    /// The size the text is drawn at after shrinking (UI units).
    float PrintedSize() const { return _printedSize; }
    void MakePixelPerfect() override;
    void Draw(UIBackend& backend, const UIBackend::Rect* clip) override;
    void DumpState(nlohmann::json& out) const override;

private:
    std::string DisplayText() const;
    Vector2 Measure(float size, float wrapWidth) const;

    std::string _text;
    std::string _format;  // the key of a filled-in text (SetTextFormat), else empty
    std::vector<std::string> _args;
    // The translation of _text, looked up again when the text or the language changes.
    mutable std::string _shown;
    mutable std::string _shownFor;
    mutable uint64_t _shownGeneration = 0;
    std::string _font;
    int _fontSize = 24;
    UILabelAlignment _alignment = UILabelAlignment::Automatic;
    UILabelEffect _effectStyle = UILabelEffect::None;
    Color _effectColor = Color::Black();
    Vector2 _effectDistance{1.0f, 1.0f};
    UILabelOverflow _overflow = UILabelOverflow::ShrinkContent;
    int _spacingY = 0;
    bool _multiLine = true;
    float _printedSize = 24.0f;
    // What the printed size was worked out for; measuring is costly, so only a change redoes it.
    struct Layout {
        std::string text;
        int fontSize = 0, width = -1, height = -1, spacingY = 0;
        float pixelsPerUnit = 0.0f;
        UILabelOverflow overflow = UILabelOverflow::ShrinkContent;
        bool multiLine = true;
        bool operator==(const Layout&) const = default;
    };
    Layout _layout;
};

} // namespace engine
