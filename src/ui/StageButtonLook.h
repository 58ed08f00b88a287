#pragma once
// What the two stage button kinds share: the object name of a stage button and the locked look.
#include <string>

namespace engine {
class GameObject;
}

class StageButtonLook {
public:
    /// The stage number in five digits with leading zeros (7 gives "00007"), so buttons sort
    /// by stage.
    static std::string ObjectName(int stageNo);
    /// Own sprite and the button's normal sprite become `lockSprite`; the button widget takes
    /// no presses. Its disabled colour is white first, so a locked button is never tinted grey.
    static void ShowLocked(engine::GameObject& button, const char* lockSprite);
    /// Own sprite and the button's normal sprite become `clearSprite`; the button stays open.
    static void ShowCleared(engine::GameObject& button, const char* clearSprite);
    /// The button widget's disabled colour white (the button never turns grey).
    static void KeepUntinted(engine::GameObject& button);
};
