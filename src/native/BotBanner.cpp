#include "src/native/BotBanner.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UISprite.h"
#include "src/native/BannerFrame.h"

WIGDROP_COMPONENT(BotBanner);

void BotBanner::Start() { _sprite = banner_frame::Place(*this, RISE); }
