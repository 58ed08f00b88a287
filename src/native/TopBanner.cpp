#include "src/native/TopBanner.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UISprite.h"
#include "src/native/BannerFrame.h"

WIGDROP_COMPONENT(TopBanner);

void TopBanner::Start() { _sprite = banner_frame::Place(*this, RISE); }
