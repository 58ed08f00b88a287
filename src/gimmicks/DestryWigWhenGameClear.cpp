/*
 * Registers an empty component type under its class name.
 */
#include "src/gimmicks/DestryWigWhenGameClear.h"

WIGDROP_COMPONENT(DestryWigWhenGameClear);
