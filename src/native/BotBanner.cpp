/*
 * Registers the bottom banner component; its placing is inherited from BannerFrame.
 */
#include "src/native/BotBanner.h"

#include "engine/content/ComponentRegistry.h"

WIGDROP_COMPONENT(BotBanner);
