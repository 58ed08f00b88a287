#include "src/native/BannerFrame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UISprite.h"
#include "src/core/DebugLog.h"

engine::UISprite* banner_frame::Place(engine::Component& owner, float rise, engine::Vector3 authored) {
    engine::GameObject* object = owner.gameObject();
    engine::UISprite* sprite = object->GetComponent<engine::UISprite>();
    if (!sprite) DebugLog::LogError(object->Name() + ": a banner frame needs a sprite widget on its object");
    engine::Transform& t = object->transform();
    // Where the layout alone puts the frame on this screen.
    const auto anchors = object->GetComponents<engine::UIAnchor>();
    if (anchors.empty()) t.SetLocalPosition(authored);
    for (engine::UIAnchor* anchor : anchors) {
        anchor->SetEnabled(true);
        anchor->Apply();
    }
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    if (width <= 0.0f || height / width < TALL_RATIO) return sprite;
    if (sprite) {
        for (engine::UIAnchor* anchor : anchors) anchor->SetEnabled(false);
    }
    t.SetLocalPosition(t.LocalPosition() + engine::Vector3(0.0f, rise, 0.0f));
    return sprite;
}
