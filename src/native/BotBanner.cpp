#include "src/native/BotBanner.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UISprite.h"
#include "src/native/BannerFrame.h"

WIGDROP_COMPONENT(BotBanner);

void BotBanner::Start() {
    _authored = transform().LocalPosition();
    Place();
}

void BotBanner::Update() {
    if (_screen.Changed()) Place();
}

void BotBanner::Place() {
    _screen.Note();
    _sprite = banner_frame::Place(*this, RISE, _authored);
}
