/*
 * Wraps the drawing of a derived overlay: OnOverlay sets the scale, calls UpdateGUI, then puts the
 * scale back to 1 so that later overlay drawing is not stretched.
 */
#include "src/debug/TestUI.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"

WIGDROP_COMPONENT(TestUI);

void TestUI::Awake() { _labelStyle = {40.0f, true, engine::Color::Black()}; }

void TestUI::OnOverlay() {
    engine::Overlay::SetScale(static_cast<float>(engine::Screen::Width()) / SCREEN_SIZE.x,
                              static_cast<float>(engine::Screen::Height()) / SCREEN_SIZE.y);
    _buttonStyle = {30.0f, false, engine::Color::White()};
    UpdateGUI();
    engine::Overlay::SetScale(1.0f, 1.0f);
}
