#pragma once
// The top banner frame: moved up by 60 on very tall screens.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/ui/ScreenSizeWatch.h"

namespace engine {
class UISprite;
}

class TopBanner : public engine::Component {
public:
    static constexpr float RISE = 60.0f;
    void Start() override;
    void Update() override;

private:
    void Place();

    engine::Ref<engine::UISprite> _sprite;
    engine::Vector3 _authored;
    ScreenSizeWatch _screen;
};
