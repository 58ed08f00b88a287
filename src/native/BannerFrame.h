#pragma once
// The banner frames sit a little higher on very tall screens (height at least twice the width),
// out of the way of the system's gesture area; there the layout must stop pinning them. A
// desktop window can change shape: the frames are then placed again as on a fresh start.
#include "engine/core/Math.h"
#include "engine/core/Component.h"

namespace engine {
class UISprite;
}

namespace banner_frame {
/// Screens at least this many times as tall as wide count as very tall.
constexpr float TALL_RATIO = 2.0f;

/// The sprite widget of the owner's object; on a very tall screen its anchors stop and the
/// object moves up by `rise` UI units from where they (or, without anchors, `authored`) put it.
/// Returns the sprite (null when the object has none).
engine::UISprite* Place(engine::Component& owner, float rise, engine::Vector3 authored);
} // namespace banner_frame
