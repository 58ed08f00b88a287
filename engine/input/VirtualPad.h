#pragma once
// A game controller made of SDL's own virtual joystick, mapped as a game controller and played
// from a script (--virtual-pad FILE): for trying pad play, windowed or headless, on a machine
// without a pad. Its buttons and axes go through SDL's device events like a real pad's, so the
// whole way from the device to the game is the one a player's pad takes.
//
// The script has --input's controller lines (`button`, `axis`) and plug lines:
//   {"frame": 1, "pad": "plug"}      {"frame": 400, "pad": "unplug"}
// A pad is plugged in at the start unless the first line of the script plugs or unplugs it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"

struct _SDL_Joystick;

namespace engine {

class VirtualPad {
public:
    /// Reads the script; null with `error` (file, line and reason) when it is bad.
    static std::unique_ptr<VirtualPad> Load(const std::string& path, std::string& error);
    ~VirtualPad();

    /// Sets what the script holds for `frame` (and any earlier frames not yet played) on the
    /// virtual device; SDL reports the changes at its next event pump. Needs controller support
    /// open (Gamepad::Open).
    void Apply(int64_t frame);

private:
    struct Step {
        int64_t frame = 0;
        enum class Kind { Plug, Unplug, Input } kind = Kind::Input;
        ScriptedInput::Event input;
    };
    void Plug(bool in);

    std::vector<Step> _steps;
    size_t _next = 0;
    bool _started = false;
    int _joystickId = -1;  // SDL instance id of the attached device
    _SDL_Joystick* _joystick = nullptr;
};

} // namespace engine
