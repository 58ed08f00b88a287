#include "src/native/TopBanner.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UISprite.h"
#include "src/native/BannerFrame.h"

WIGDROP_COMPONENT(TopBanner);

void TopBanner::Start() {
    _authored = transform().LocalPosition();
    Place();
}

void TopBanner::Update() {
    if (_screen.Changed()) Place();
}

void TopBanner::Place() {
    _screen.Note();
    _sprite = banner_frame::Place(*this, RISE, _authored);
}
