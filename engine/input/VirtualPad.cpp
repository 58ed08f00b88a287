/*
 * Plays a script of controller events on a virtual joystick attached through SDL, so the input
 * arrives as a device's would and not by direct calls to Input. Load checks the file and returns
 * its steps in frame order. Apply walks them with a cursor that only moves forward, and Plug
 * attaches or detaches the device for Apply and the destructor.
 */
#include "engine/input/VirtualPad.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<VirtualPad> VirtualPad::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the virtual pad script";
        return nullptr;
    }
    auto pad = std::unique_ptr<VirtualPad>(new VirtualPad());
    std::string line;
    int lineNo = 0;
    int64_t last = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const std::string where = path + ":" + std::to_string(lineNo) + ": ";
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        Step step;
        // Malformed JSON also takes the other branch, where Parse rejects it and supplies the
        // message.
        if (j.is_object() && j.contains("pad")) {
            const std::string what = j["pad"].is_string() ? j["pad"].get<std::string>() : "";
            if (what != "plug" && what != "unplug") {
                error = where + "\"pad\" is plug or unplug";
                return nullptr;
            }
            // A number above the int64_t range turns negative in the conversion and so fails the
            // test for less than 1.
            if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<int64_t>() < 1) {
                error = where + "\"frame\" must be a whole number from 1";
                return nullptr;
            }
            step.frame = j["frame"].get<int64_t>();
            step.kind = what == "plug" ? Step::Kind::Plug : Step::Kind::Unplug;
        } else {
            // One line at a time through the --input reader, so both read controller lines alike.
            std::string lineError;
            auto parsed = ScriptedInput::Parse(line, "", lineError);
            if (!parsed) {
                error = where + lineError.substr(lineError.find(": ") + 2);
                return nullptr;
            }
            // There is exactly one event here: blank and comment lines were skipped above, and
            // Parse either fails or adds one event for any other line.
            const ScriptedInput::Event& e = parsed->Events().front();
            using Kind = ScriptedInput::Event::Kind;
            if (e.kind != Kind::ButtonDown && e.kind != Kind::ButtonUp && e.kind != Kind::Axis) {
                error = where + "a virtual pad takes button, axis and pad lines only";
                return nullptr;
            }
            step.frame = e.frame;
            step.input = e;
        }
        // Parse starts afresh on each line and can't compare frames between lines, so the order
        // Apply relies on is checked here.
        if (step.frame < last) {
            error = where + "frames must not decrease";
            return nullptr;
        }
        last = step.frame;
        pad->_steps.push_back(std::move(step));
    }
    return pad;
}

VirtualPad::~VirtualPad() { Plug(false); }

void VirtualPad::Plug(bool in) {
    // Plugging in twice or unplugging twice does nothing, which also lets the destructor call this
    // in any state.
    if (in == (_joystick != nullptr)) return;
    if (!in) {
        SDL_JoystickClose(_joystick);
        _joystick = nullptr;
        // Detaching takes a device index, and indexes shift as other controllers come and go, so
        // the device is found again by its instance id.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == _joystickId) SDL_JoystickDetachVirtual(i);
        }
        _joystickId = -1;
        return;
    }
    // The axis and button counts are those of SDL's controller enums because Apply uses the enum
    // values directly as joystick indexes.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0 || !(_joystick = SDL_JoystickOpen(index))) {
        Log::Warning(std::string("--virtual-pad: no virtual game controller: ") + SDL_GetError());
        return;
    }
    _joystickId = SDL_JoystickInstanceID(_joystick);
}

void VirtualPad::Apply(int64_t frame) {
    if (!_started) {
        _started = true;
        // A script that begins with a plug or unplug step controls the connection itself. Any
        // other script, even an empty one, has the pad plugged in at the first call, whatever the
        // frame.
        const bool scripted = !_steps.empty() && _steps.front().kind != Step::Kind::Input;
        if (!scripted) Plug(true);
    }
    while (_next < _steps.size() && _steps[_next].frame <= frame) {
        const Step& s = _steps[_next++];
        if (s.kind != Step::Kind::Input) {
            Plug(s.kind == Step::Kind::Plug);
            continue;
        }
        // Input due while no pad is attached is used up, not saved for the next plug.
        if (!_joystick) continue;
        const ScriptedInput::Event& e = s.input;
        if (e.kind == ScriptedInput::Event::Kind::Axis) {
            const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(e.key.c_str());
            // Scales to SDL's 16-bit range: 1 gives 32767, and -0.75 gives -24575.25, rounded to
            // -24575. SDL passes the new state on at its next joystick update.
            SDL_JoystickSetVirtualAxis(_joystick, axis, static_cast<Sint16>(std::lround(e.value * 32767.0f)));
        } else {
            const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(e.key.c_str());
            SDL_JoystickSetVirtualButton(_joystick, button, e.kind == ScriptedInput::Event::Kind::ButtonDown ? 1 : 0);
        }
    }
}

} // namespace engine
