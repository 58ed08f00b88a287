/*
 * Sets the name and look of a stage button through the components it has; a missing UISprite or
 * UIButton is skipped without an error.
 */
#include "src/ui/StageButtonLook.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

std::string StageButtonLook::ObjectName(int stageNo) {
    char buffer[16];
    // The width of five is a minimum, so 123456 keeps its six digits. The longest 32-bit int needs
    // 11 characters and the terminator, which fits in 16 bytes.
    std::snprintf(buffer, sizeof buffer, "%05d", stageNo);
    return buffer;
}

void StageButtonLook::KeepUntinted(engine::GameObject& button) {
    if (auto* widget = button.GetComponent<engine::UIButton>()) widget->SetDisabledColor(engine::Color::White());
}

void StageButtonLook::ShowCleared(engine::GameObject& button, const char* clearSprite) {
    if (auto* sprite = button.GetComponent<engine::UISprite>()) sprite->SetSpriteName(clearSprite);
    // The widget holds a normal sprite of its own, so both must name the same picture.
    if (auto* widget = button.GetComponent<engine::UIButton>()) widget->SetNormalSprite(clearSprite);
}

void StageButtonLook::ShowLocked(engine::GameObject& button, const char* lockSprite) {
    if (auto* sprite = button.GetComponent<engine::UISprite>()) sprite->SetSpriteName(lockSprite);
    if (auto* widget = button.GetComponent<engine::UIButton>()) {
        widget->SetNormalSprite(lockSprite);
        widget->SetDisabledColor(engine::Color::White());
        widget->SetIsEnabled(false);
    }
}
