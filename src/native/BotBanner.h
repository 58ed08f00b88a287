#pragma once
// The bottom banner frame: moved up by 50 on very tall screens.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/ui/ScreenSizeWatch.h"

namespace engine {
class UISprite;
}

class BotBanner : public engine::Component {
public:
    static constexpr float RISE = 50.0f;
    void Start() override;
    void Update() override;

private:
    void Place();

    engine::Ref<engine::UISprite> _sprite;
    engine::Vector3 _authored;
    ScreenSizeWatch _screen;
};
