/*
 * Registers the marker component, which declares no fields to load.
 */
#include "src/ui/IgnoreTweenEffected.h"

#include "engine/content/ComponentRegistry.h"

WIGDROP_COMPONENT(IgnoreTweenEffected);
