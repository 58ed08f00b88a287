#include "engine/input/ScriptedInput.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {

bool ScriptedInput::IsKeyName(const std::string& name) {
    return !name.empty() && name.find('\0') == std::string::npos && SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
}

namespace {
// A whole number within [min, max] read without wrapping: 4294967296 is not finger 0.
bool WholeNumberIn(const nlohmann::json& j, int64_t min, int64_t max, int64_t& out) {
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(max)) return false;
    } else if (!j.is_number_integer()) {
        return false;
    }
    out = j.get<int64_t>();
    return out >= min && out <= max;
}

bool CoordinateIn(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > ScriptedInput::MAX_COORDINATE) return false;
    out = static_cast<float>(v);
    return true;
}
} // namespace

std::string ScriptedInput::Line(const Event& e) {
    using Kind = Event::Kind;
    nlohmann::json j;
    switch (e.kind) {
    case Kind::FocusLost:
    case Kind::FocusGained: j = {{"window", e.kind == Kind::FocusLost ? "focus_lost" : "focus_gained"}}; break;
    case Kind::Resize: j = {{"window", "resize"}, {"width", e.width}, {"height", e.height}}; break;
    case Kind::KeyDown:
    case Kind::KeyUp: j = {{"key", e.key}, {"phase", e.kind == Kind::KeyDown ? "down" : "up"}}; break;
    case Kind::ButtonDown:
    case Kind::ButtonUp: j = {{"button", e.key}, {"phase", e.kind == Kind::ButtonDown ? "down" : "up"}}; break;
    case Kind::Axis: j = {{"axis", e.key}, {"value", e.value}}; break;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        j = {{"finger", e.finger}, {"phase", e.kind == Kind::Down ? "down" : e.kind == Kind::Move ? "move" : "up"}};
        // nlohmann writes the shortest text that reads back as the same number, so the float too.
        j["x"] = e.x;
        j["y"] = e.y;
        break;
    }
    return j.dump();
}

std::optional<ScriptedInput> ScriptedInput::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the input script";
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path, error);
}

std::optional<ScriptedInput> ScriptedInput::Parse(const std::string& text, const std::string& source, std::string& error) {
    ScriptedInput script;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    int64_t lastFrame = 0;
    std::map<int, bool> down;  // finger → currently down, to catch moves and lifts of no touch
    auto fail = [&](const std::string& message) {
        error = source + ":" + std::to_string(lineNo) + ": " + message;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("expected one JSON object per line");
        Event e;
        if (!j.contains("frame") || !WholeNumberIn(j["frame"], 1, std::numeric_limits<int64_t>::max(), e.frame))
            return fail("\"frame\" must be a whole number from 1");
        if (e.frame < lastFrame) return fail("frames must not decrease");
        lastFrame = e.frame;
        if (j.contains("window")) {
            const std::string what = j["window"].is_string() ? j["window"].get<std::string>() : "";
            if (what == "resize") {
                int64_t w = 0, h = 0;
                if (!j.contains("width") || !WholeNumberIn(j["width"], MIN_FRAME_EDGE, MAX_FRAME_EDGE, w) ||
                    !j.contains("height") || !WholeNumberIn(j["height"], MIN_FRAME_EDGE, MAX_FRAME_EDGE, h))
                    return fail("a resize's \"width\" and \"height\" must be whole numbers of pixels from " +
                                std::to_string(MIN_FRAME_EDGE) + " to " + std::to_string(MAX_FRAME_EDGE));
                e.kind = Event::Kind::Resize;
                e.width = static_cast<int>(w);
                e.height = static_cast<int>(h);
                script._events.push_back(std::move(e));
                continue;
            }
            if (what != "focus_lost" && what != "focus_gained")
                return fail("\"window\" is focus_lost, focus_gained or resize");
            e.kind = what == "focus_lost" ? Event::Kind::FocusLost : Event::Kind::FocusGained;
            script._events.push_back(std::move(e));
            continue;
        }
        if (j.contains("axis")) {
            const std::string axis = j["axis"].is_string() ? j["axis"].get<std::string>() : "";
            if (!Input::IsAxisName(axis))
                return fail("unknown controller axis \"" + axis + "\" (SDL names: leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
            const bool trigger = axis == "lefttrigger" || axis == "righttrigger";
            const double low = trigger ? 0.0 : -1.0;
            if (!j.contains("value") || !j["value"].is_number() || !std::isfinite(j["value"].get<double>()) ||
                j["value"].get<double>() < low || j["value"].get<double>() > 1.0)
                return fail(std::string("\"value\" of axis ") + axis + " must be a number from " + (trigger ? "0" : "-1") + " to 1");
            e.kind = Event::Kind::Axis;
            e.key = axis;
            e.value = j["value"].get<float>();
            script._events.push_back(std::move(e));
            continue;
        }
        if (!j.contains("phase") || !j["phase"].is_string()) return fail("\"phase\" must be down, move or up");
        const std::string phase = j["phase"].get<std::string>();
        if (j.contains("button")) {
            const std::string button = j["button"].is_string() ? j["button"].get<std::string>() : "";
            if (!Input::IsButtonName(button))
                return fail("unknown controller button \"" + button + "\" (SDL names: a, b, x, y, start, back, dpup, dpdown, dpleft, dpright ...)");
            if (phase != "down" && phase != "up") return fail("a button's \"phase\" is down or up");
            e.kind = phase == "down" ? Event::Kind::ButtonDown : Event::Kind::ButtonUp;
            e.key = button;
            script._events.push_back(std::move(e));
            continue;
        }
        if (j.contains("key")) {
            if (!j["key"].is_string() || j["key"].get<std::string>().empty()) return fail("\"key\" must be a key name");
            e.key = j["key"].get<std::string>();
            if (!IsKeyName(e.key)) return fail("unknown key \"" + e.key + "\" (SDL key names: Escape, Space, A, F11 ...)");
            if (phase == "down") {
                e.kind = Event::Kind::KeyDown;
            } else if (phase == "up") {
                e.kind = Event::Kind::KeyUp;
            } else {
                return fail("a key's \"phase\" is down or up");
            }
        } else {
            int64_t finger = 0;
            if (!j.contains("finger") || !WholeNumberIn(j["finger"], 0, MAX_FINGER, finger))
                return fail("\"finger\" must be a whole number from 0 to " + std::to_string(MAX_FINGER));
            e.finger = static_cast<int>(finger);
            if (!j.contains("x") || !CoordinateIn(j["x"], e.x) || !j.contains("y") || !CoordinateIn(j["y"], e.y))
                return fail("\"x\" and \"y\" must be numbers (pixels, y up from the bottom) within ±100000");
            bool& isDown = down[e.finger];
            if (phase == "down") {
                if (isDown) return fail("finger " + std::to_string(e.finger) + " is already down");
                e.kind = Event::Kind::Down;
                isDown = true;
            } else if (phase == "move") {
                if (!isDown) return fail("finger " + std::to_string(e.finger) + " moves but is not down");
                e.kind = Event::Kind::Move;
            } else if (phase == "up") {
                if (!isDown) return fail("finger " + std::to_string(e.finger) + " is lifted but is not down");
                e.kind = Event::Kind::Up;
                isDown = false;
            } else {
                return fail("\"phase\" must be down, move or up");
            }
        }
        script._events.push_back(std::move(e));
    }
    return script;
}

void ScriptedInput::Apply(int64_t frame, const std::function<void(const Event&)>& window, const FrameMap& map,
                          float frameHeight) {
    // Input takes window pixels (y down); scripts are written y up like touch positions.
    const float h = frameHeight > 0.0f ? frameHeight : static_cast<float>(Screen::Height());
    while (_next < _events.size() && _events[_next].frame <= frame) {
        const Event& e = _events[_next++];
        const Vector2 p = map ? map(Vector2{e.x, h - e.y}) : Vector2{e.x, h - e.y};
        switch (e.kind) {
        case Event::Kind::Down: Input::PointerDown(e.finger, p); break;
        case Event::Kind::Move: Input::PointerMove(e.finger, p); break;
        case Event::Kind::Up: Input::PointerUp(e.finger, p); break;
        case Event::Kind::KeyDown: Input::Key(e.key, true); break;
        case Event::Kind::KeyUp: Input::Key(e.key, false); break;
        case Event::Kind::FocusLost:
        case Event::Kind::FocusGained:
        case Event::Kind::Resize:
            if (window) window(e);
            break;
        case Event::Kind::ButtonDown: Input::ControllerButton(e.key, true); break;
        case Event::Kind::ButtonUp: Input::ControllerButton(e.key, false); break;
        case Event::Kind::Axis: Input::ControllerAxis(e.key, e.value); break;
        }
    }
}

} // namespace engine
