/*
 * Takes a label from its text to one draw call: the text is looked up in the current language,
 * measured through the UI backend, fitted by the overflow rule and handed over for drawing. A new
 * text, waking and LateUpdate all lead to ProcessText, which settles the printed size or resizes
 * the widget, and remembers what it worked from so that unchanged frames skip the measuring. Draw
 * takes the printed size as it finds it, so ProcessText has to come before it.
 */
#include "engine/ui/UILabel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Localization.h"
#include "engine/ui/UIRoot.h"

namespace engine {

WIGDROP_COMPONENT(UILabel);

void UILabel::DeclareFields(FieldList<UILabel>& f) {
    DeclareWidgetFields(f);
    f.Add("text", &UILabel::_text)
        .Add("font", &UILabel::_font)
        .Add("fontSize", &UILabel::_fontSize).Range(0, MAX_FONT_SIZE)
        .AddEnum("alignment", &UILabel::_alignment, {{"Automatic", 0}, {"Left", 1}, {"Center", 2}, {"Right", 3}})
        .AddEnum("effectStyle", &UILabel::_effectStyle, {{"None", 0}, {"Shadow", 1}, {"Outline", 2}})
        .Add("effectColor", &UILabel::_effectColor)
        .Add("effectDistance", &UILabel::_effectDistance)
        .AddEnum("overflowMethod", &UILabel::_overflow,
                 {{"ShrinkContent", 0}, {"ClampContent", 1}, {"ResizeFreely", 2}, {"ResizeHeight", 3}})
        .Add("spacingY", &UILabel::_spacingY).Range(-MAX_FONT_SIZE, MAX_FONT_SIZE)
        .Add("multiLine", &UILabel::_multiLine);
}

void UILabel::Awake() {
    UIWidget::Awake();
    // Loaded fields bypass the setter; running the value through it lifts a size of 0 to 1 before
    // the first measuring.
    SetFontSize(_fontSize);
    ProcessText();
}

void UILabel::LateUpdate() { ProcessText(); }

void UILabel::SetText(std::string text) {
    _format.clear();
    _args.clear();
    if (text == _text) return;
    _text = std::move(text);
    ProcessText();
}

void UILabel::SetTextFormat(const std::string& msgid, std::vector<std::string> args) {
    // Filled in before args is moved into the member below.
    std::string text = Localization::Fill(msgid, args);
    _format = msgid;
    _args = std::move(args);
    // The same filled-in text may read differently now (a label set before as plain text).
    _shownGeneration = 0;
    _text = std::move(text);
    ProcessText();
}

// Returns a reference to the cache, which a later call rewrites once the text or the language has
// changed; copy it to keep it longer.
const std::string& UILabel::ShownText() const {
    const uint64_t generation = Localization::Generation();
    if (generation != _shownGeneration || _shownFor != _text) {
        _shown = _format.empty() ? Localization::Text(_text) : Localization::Format(_format, _args);
        _shownFor = _text;
        _shownGeneration = generation;
    }
    return _shown;
}

std::string UILabel::DisplayText() const {
    const std::string& shown = ShownText();
    if (_multiLine) return shown;
    std::string flat = shown;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    return flat;
}

// On a screen 960 pixels wide there are 1.5 pixels to a unit, so size 24 is measured at 36 pixels
// and the result divided by 1.5. A wrapWidth of 0 stays 0 and stands for no wrapping. MeasureText
// is not told the line spacing, so it is added here: two line breaks with a spacing of 4 add 8
// units.
Vector2 UILabel::Measure(float size, float wrapWidth) const {
    // Measured in pixels at the current screen, reported in UI units.
    const float ppu = UIRoot::PixelsPerUnit();
    const Vector2 px = UIBackend::Current().MeasureText(DisplayText(), _font, size * ppu, wrapWidth * ppu);
    const std::string& shown = ShownText();
    const int lines = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
    return {px.x / ppu, px.y / ppu + static_cast<float>(_spacingY * (lines - 1))};
}

void UILabel::ProcessText() {
    const Layout now{ShownText(), _fontSize, _width, _height, _spacingY, UIRoot::PixelsPerUnit(), _overflow, _multiLine};
    if (now == _layout) return;
    // Each pass starts again from the full font size, so a label that had shrunk grows back when
    // its text gets shorter or its box larger.
    _printedSize = static_cast<float>(_fontSize);
    switch (_overflow) {
        case UILabelOverflow::ResizeFreely: {
            const Vector2 m = Measure(_printedSize, 0.0f);
            // Rounded up, since widget sizes are whole units and rounding 80.2 down to 80 would
            // make the box too small for its text.
            SetDimensions(static_cast<int>(std::ceil(m.x)), static_cast<int>(std::ceil(m.y)));
            break;
        }
        case UILabelOverflow::ResizeHeight: {
            const Vector2 m = Measure(_printedSize, _multiLine ? static_cast<float>(_width) : 0.0f);
            SetHeight(static_cast<int>(std::ceil(m.y)));
            break;
        }
        case UILabelOverflow::ShrinkContent: {
            // Smaller sizes until the text fits the box (never below 1 unit).
            const float wrap = _multiLine ? static_cast<float>(_width) : 0.0f;
            // Goes down one unit at a time and measures at each step: a size of 24 that fits at 21
            // takes four measurements. The half unit of slack absorbs rounding. Size 1 is accepted
            // without being measured.
            while (_printedSize > 1.0f) {
                const Vector2 m = Measure(_printedSize, wrap);
                if (m.x <= static_cast<float>(_width) + 0.5f && m.y <= static_cast<float>(_height) + 0.5f) break;
                _printedSize -= 1.0f;
            }
            break;
        }
        case UILabelOverflow::ClampContent: break;
    }
    // Built afresh instead of storing now, because the resize rules may have changed the width and
    // height; the old values would not match next time and would cause another measuring.
    _layout = {ShownText(), _fontSize, _width, _height, _spacingY, UIRoot::PixelsPerUnit(), _overflow, _multiLine};
}

void UILabel::MakePixelPerfect() {
    const Vector2 m = Measure(static_cast<float>(_fontSize), 0.0f);
    SetDimensions(static_cast<int>(std::ceil(m.x)), static_cast<int>(std::ceil(m.y)));
}

void UILabel::Draw(UIBackend& backend, const UIBackend::Rect* clip) {
    if (ShownText().empty()) return;
    const float ppu = UIRoot::PixelsPerUnit();
    const Vector3 scale = transform().LossyScale();
    // UI units to pixels, including the object's own scale; the absolute value keeps the text size
    // positive on a mirrored object.
    const float s = ppu * std::fabs(scale.y);
    UIBackend::TextDraw d;
    d.text = DisplayText();
    d.font = _font;
    d.size = _printedSize * s;
    d.color = FinalColor();
    float rotation = 0.0f;
    const UIBackend::Rect box = ScreenRect(rotation);
    const Vector2 pivot = PivotFraction(_pivot);
    UILabelAlignment a = _alignment;
    if (a == UILabelAlignment::Automatic) {
        // Pivot fractions of 0, 0.5 and 1 give left, centre and right.
        a = pivot.x < 0.25f ? UILabelAlignment::Left : (pivot.x > 0.75f ? UILabelAlignment::Right : UILabelAlignment::Center);
    }
    d.align = a == UILabelAlignment::Left ? UIBackend::TextAlign::Left
                                          : (a == UILabelAlignment::Right ? UIBackend::TextAlign::Right : UIBackend::TextAlign::Center);
    d.wrap = _multiLine;
    d.lineSpacing = static_cast<float>(_spacingY) * s;
    // Vertical placement follows the pivot: a top pivot hangs the text from the top edge.
    const Vector2 measured = backend.MeasureText(d.text, d.font, d.size, d.wrap ? box.width : 0.0f);
    const float textHeight = std::min(measured.y, std::max(box.height, measured.y));
    const float spare = box.height - textHeight;
    // The spare height is shared out by the pivot. With a box from 100 to 150 and text 20 high, 30
    // is spare: a top pivot puts the text's top at 150, a bottom pivot at 120. Text taller than
    // the box makes the spare negative, and a centred pivot then lets it stick out equally at both
    // ends.
    const float top = box.y + box.height - spare * (1.0f - pivot.y);
    d.rect = {box.x, top - textHeight, box.width, textHeight};
    d.effect = _effectStyle == UILabelEffect::Shadow ? UIBackend::TextEffect::Shadow
                                                     : (_effectStyle == UILabelEffect::Outline ? UIBackend::TextEffect::Outline : UIBackend::TextEffect::None);
    d.effectColor = _effectColor;
    // The effect fades together with the text.
    d.effectColor.a *= d.color.a;
    d.effectDistance = _effectDistance * s;
    if (clip) {
        d.clipped = true;
        d.clip = *clip;
    }
    backend.DrawText(d);
}

void UILabel::DumpState(nlohmann::json& out) const {
    UIWidget::DumpState(out);
    out["text"] = _text;
    if (ShownText() != _text) out["shown"] = ShownText();
}

} // namespace engine
