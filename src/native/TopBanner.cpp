/*
 * Registers TopBanner as a component; what it does comes from BannerFrame.
 */
#include "src/native/TopBanner.h"

#include "engine/content/ComponentRegistry.h"

WIGDROP_COMPONENT(TopBanner);
