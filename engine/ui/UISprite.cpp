#include "engine/ui/UISprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIRoot.h"

namespace engine {

WIGDROP_COMPONENT(UISprite);

void UISprite::DeclareFields(FieldList<UISprite>& f) {
    DeclareWidgetFields(f);
    f.Add("spriteName", &UISprite::_spriteName)
        .AddEnum("spriteType", &UISprite::_type, {{"Simple", 0}, {"Sliced", 1}})
        .Add("border", &UISprite::_border);
}

void UISprite::Awake() {
    UIWidget::Awake();
    if (!_border.empty() && _border.size() != 4) {
        Log::Error("UISprite on '" + gameObject()->Name() + "': border takes [left, bottom, right, top]; ignored");
        _border.clear();
    }
}

void UISprite::MakePixelPerfect() {
    Vector2 px;
    if (!UIBackend::Current().SpriteSize(_spriteName, px)) {
        Log::Warning("UISprite on '" + gameObject()->Name() + "': no picture size for sprite '" + _spriteName + "'");
        return;
    }
    SetDimensions(static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)));
}

void UISprite::Draw(UIBackend& backend, const UIBackend::Rect* clip) {
    if (_spriteName.empty()) return;
    UIBackend::SpriteDraw d;
    d.sprite = _spriteName;
    d.rect = ScreenRect(d.rotation);
    const float x0 = Mathf::Clamp01(_drawRegion[0]), y0 = Mathf::Clamp01(_drawRegion[1]);
    const float x1 = Mathf::Clamp01(_drawRegion[2]), y1 = Mathf::Clamp01(_drawRegion[3]);
    if (x1 <= x0 || y1 <= y0) return;
    // Cropping is along the unrotated rectangle; UI rotations are small (tweens), so a crop of a
    // rotated sprite stays in the rectangle's own frame only approximately.
    d.rect = {d.rect.x + d.rect.width * x0, d.rect.y + d.rect.height * y0, d.rect.width * (x1 - x0), d.rect.height * (y1 - y0)};
    d.color = FinalColor();
    if (_type == UISpriteType::Sliced && _border.size() == 4) {
        // A picture pixel is a UI unit at pixel-perfect size, so the borders keep that size on
        // screen whatever the widget's size.
        const Vector3 scale = transform().LossyScale();
        d.sliced = true;
        d.borderLeft = _border[0];
        d.borderBottom = _border[1];
        d.borderRight = _border[2];
        d.borderTop = _border[3];
        d.borderScale = UIRoot::PixelsPerUnit() * std::max(std::fabs(scale.x), std::fabs(scale.y));
    }
    if (clip) {
        d.clipped = true;
        d.clip = *clip;
    }
    backend.DrawSprite(d);
}

void UISprite::DumpState(nlohmann::json& out) const {
    UIWidget::DumpState(out);
    out["spriteName"] = _spriteName;
}

} // namespace engine
