/*
 * Converts between screen pixels, UI units and world space, and reports each root to UISystem as
 * it comes and goes. The screen size is read afresh on every call, so converted values go stale
 * when the screen changes.
 */
#include "engine/ui/UIRoot.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIBackend.h"
#include "engine/ui/UISystem.h"

namespace engine {

WIGDROP_COMPONENT(UIRoot);

void UIRoot::Awake() { UISystem::Ensure(); }
void UIRoot::OnEnable() { UISystem::Track(this, true); }
void UIRoot::OnDisable() { UISystem::Track(this, false); }
// A runtime that ends destroys without disabling first.
void UIRoot::OnDestroy() { UISystem::Track(this, false); }

Vector2 UIRoot::Size() {
    const Vector2 screen = UIBackend::Current().ScreenSize();
    // Without a screen width the UI counts as square, which avoids a division by zero.
    if (screen.x <= 0.0f) return {UI_WIDTH, UI_WIDTH};
    return {UI_WIDTH, UI_WIDTH * screen.y / screen.x};
}

// Width alone sets the scale for both axes: 960 pixels give 1.5.
float UIRoot::PixelsPerUnit() {
    const Vector2 screen = UIBackend::Current().ScreenSize();
    return screen.x > 0.0f ? screen.x / UI_WIDTH : 1.0f;
}

// On a 1280 x 720 screen, pixel (1280, 720) becomes (320, 180).
Vector2 UIRoot::ScreenToUI(Vector2 pixels) {
    const Vector2 screen = UIBackend::Current().ScreenSize();
    return (pixels - screen * 0.5f) / PixelsPerUnit();
}

Vector2 UIRoot::UIToScreen(Vector2 ui) {
    const Vector2 screen = UIBackend::Current().ScreenSize();
    return ui * PixelsPerUnit() + screen * 0.5f;
}

Vector2 UIRoot::WorldToUI(const Transform& under, Vector3 world) {
    const UIRoot* root = under.gameObject()->GetComponentInParent<UIRoot>();
    if (!root) return world.XY();
    return root->transform().InverseTransformPoint(world).XY();
}

Vector3 UIRoot::UIToWorld(const Transform& under, Vector2 ui) {
    const UIRoot* root = under.gameObject()->GetComponentInParent<UIRoot>();
    if (!root) return ui;
    return root->transform().TransformPoint(ui);
}

} // namespace engine
