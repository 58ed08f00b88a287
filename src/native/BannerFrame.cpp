/*
 * Places a banner frame by its layout and lifts it on very tall screens. Start and every screen
 * size change run Place, which first restores the unlifted position.
 */
#include "src/native/BannerFrame.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UISprite.h"
#include "src/core/DebugLog.h"

void BannerFrame::Start() {
    // Read before Place moves the object, as the fallback when there are no anchors.
    _authored = transform().LocalPosition();
    Place();
}

void BannerFrame::Update() {
    if (_screen.Changed()) Place();
}

void BannerFrame::Place() {
    _screen.Note();
    engine::GameObject* object = gameObject();
    engine::UISprite* sprite = object->GetComponent<engine::UISprite>();
    if (!sprite) DebugLog::LogError(object->Name() + ": a banner frame needs a sprite widget on its object");
    _sprite = sprite;
    engine::Transform& t = transform();
    // Where the layout alone puts the frame on this screen.
    const auto anchors = object->GetComponents<engine::UIAnchor>();
    // Starting from the unlifted place keeps repeated size changes from adding up the rise.
    if (anchors.empty()) t.SetLocalPosition(_authored);
    for (engine::UIAnchor* anchor : anchors) {
        anchor->SetEnabled(true);
        anchor->Apply();
    }
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    // 1080 by 2400 gives 2.22 and lifts; 1080 by 1920 gives 1.78 and does not.
    if (width <= 0.0f || height / width < TALL_RATIO) return;
    if (sprite) {
        for (engine::UIAnchor* anchor : anchors) anchor->SetEnabled(false);
    }
    t.SetLocalPosition(t.LocalPosition() + engine::Vector3(0.0f, _rise, 0.0f));
}
