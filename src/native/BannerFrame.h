#pragma once
// The banner frames sit a little higher on very tall screens (height at least twice the width),
// out of the way of the system's gesture area; there the layout must stop pinning them.
#include "engine/core/Component.h"

namespace engine {
class UISprite;
}

namespace banner_frame {
/// Screens at least this many times as tall as wide count as very tall.
constexpr float TALL_RATIO = 2.0f;

/// The sprite widget of the owner's object; on a very tall screen its anchors go and the object
/// moves up by `rise` UI units. Returns the sprite (null when the object has none).
engine::UISprite* Place(engine::Component& owner, float rise);
} // namespace banner_frame
