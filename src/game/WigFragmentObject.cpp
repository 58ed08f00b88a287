/*
 * Registers the empty marker component under its own type name.
 */
#include "src/game/WigFragmentObject.h"

#include "engine/content/ComponentRegistry.h"

WIGDROP_COMPONENT(WigFragmentObject);
