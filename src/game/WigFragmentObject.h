#pragma once
// Marks the hair pieces of decoy wigs; it has no behaviour.
#include "engine/core/Component.h"

class WigFragmentObject : public engine::Component {};
