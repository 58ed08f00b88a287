#pragma once
// The banner frames sit a little higher on very tall screens (height at least twice the width),
// out of the way of the system's gesture area; there the layout must stop pinning them. A
// desktop window can change shape: the frames are then placed again as on a fresh start.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/ui/ScreenSizeWatch.h"

namespace engine {
class UISprite;
}

/// What the top and bottom banner frames share: only how far they rise differs.
class BannerFrame : public engine::Component {
public:
    /// Screens at least this many times as tall as wide count as very tall.
    static constexpr float TALL_RATIO = 2.0f;

    void Start() override;
    void Update() override;

protected:
    explicit BannerFrame(float rise) : _rise(rise) {}

private:
    /// Takes the sprite widget of the object; on a very tall screen its anchors stop and the
    /// object moves up by the rise (UI units) from where they, or without anchors its authored
    /// place, put it.
    void Place();

    float _rise = 0.0f;
    engine::Ref<engine::UISprite> _sprite;
    engine::Vector3 _authored;
    ScreenSizeWatch _screen;
};
