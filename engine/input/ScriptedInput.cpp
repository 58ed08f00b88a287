/*
 * Turns text with one JSON object per line into a list of events and plays them, frame by frame,
 * into Input's platform-side calls. Load reads a file for Parse, which checks every line and gives
 * up at the first bad one, so that Apply can feed events without checking them again. Apply and
 * Take move the same cursor through the list, so an event leaves through one of them, once. Both
 * stop at the first event of a later frame and so rely on the frame order that Parse enforces.
 * Line goes the other way and writes an event as text.
 */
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
    // The JSON library keeps non-negative whole numbers as unsigned. They are compared unsigned,
    // because 18446744073709551615 would turn into -1 in the int64_t conversion below. This needs
    // `max` to be non-negative.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(max)) return false;
    } else if (!j.is_number_integer()) {
        // Numbers written with a fraction or exponent are floats to the library, so 3.0 is refused
        // as well as 3.5.
        return false;
    }
    out = j.get<int64_t>();
    return out >= min && out <= max;
}

// The range is checked as a double, before narrowing, so a number too large for a float never gets
// as far as the cast. `out` is left alone on failure.
bool CoordinateIn(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > ScriptedInput::MAX_COORDINATE) return false;
    out = static_cast<float>(v);
    return true;
}
} // namespace

// The frame is not written: the caller has to add "frame" before Parse will accept the line. The
// fields set here must stay in step with the ones Parse looks for.
std::string ScriptedInput::Line(const Event& e) {
    using Kind = Event::Kind;
    nlohmann::json j;
    // nlohmann writes the shortest text that reads back as the same number, so floats too.
    const auto at = [&](nlohmann::json& out) {
        // The key chosen tells Parse which way y runs: "at" sets `view` again on reading, while
        // "x" and "y" are flipped later in Apply.
        if (e.view) {
            out["at"] = {e.x, e.y};
        } else {
            out["x"] = e.x;
            out["y"] = e.y;
        }
    };
    switch (e.kind) {
    // The library makes an object from a brace list whose elements are all pairs starting with a
    // string, so the outer braces are needed even around a single pair.
    case Kind::FocusLost: j = {{"window", "focus_lost"}}; break;
    case Kind::FocusGained: j = {{"window", "focus_gained"}}; break;
    case Kind::Minimised: j = {{"window", "minimised"}}; break;
    case Kind::Restored: j = {{"window", "restored"}}; break;
    // The casts matter: Parse takes whole numbers only, and a float would be written as 540.0 and
    // refused on reading.
    case Kind::Resize: j = {{"window", "size"}, {"size", {static_cast<int>(e.x), static_cast<int>(e.y)}}}; break;
    case Kind::KeyDown:
    case Kind::KeyUp: j = {{"key", e.key}, {"phase", e.kind == Kind::KeyDown ? "down" : "up"}}; break;
    case Kind::ButtonDown:
    case Kind::ButtonUp: j = {{"button", e.key}, {"phase", e.kind == Kind::ButtonDown ? "down" : "up"}}; break;
    case Kind::Axis: j = {{"axis", e.key}, {"value", e.value}}; break;
    case Kind::MouseDown:
    case Kind::MouseUp: j = {{"mouse", e.finger}, {"phase", e.kind == Kind::MouseDown ? "down" : "up"}}; break;
    case Kind::Hover:
        // This assignment replaces the whole value, so the position has to be added after it.
        j = {{"mouse", "move"}};
        at(j);
        break;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        j = {{"finger", e.finger}, {"phase", e.kind == Kind::Down ? "down" : e.kind == Kind::Move ? "move" : "up"}};
        at(j);
        break;
    }
    return j.dump();
}

// An empty file is no error: it gives a script without events, which is finished from the start.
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
    // Builds messages such as "play.txt:3: frames must not decrease". The returned nullopt
    // converts to Parse's result, so a bad line drops the events read before it too.
    auto fail = [&](const std::string& message) {
        error = source + ":" + std::to_string(lineNo) + ": " + message;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted as well, so the number in an error matches the line
        // in an editor.
        ++lineNo;
        // getline leaves the '\r' of a Windows line ending in place; skipping it here lets such an
        // empty line still count as blank.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        // With exceptions turned off, malformed text comes back as a discarded value. `j` is
        // const, and reading a missing key of a const object is undefined, hence a contains()
        // before each lookup below.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("expected one JSON object per line");
        Event e;
        if (!j.contains("frame") || !WholeNumberIn(j["frame"], 1, std::numeric_limits<int64_t>::max(), e.frame))
            return fail("\"frame\" must be a whole number from 1");
        // Equal frames are fine: events of one frame are played in file order.
        if (e.frame < lastFrame) return fail("frames must not decrease");
        lastFrame = e.frame;
        if (j.contains("window")) {
            const std::string what = j["window"].is_string() ? j["window"].get<std::string>() : "";
            if (what == "focus_lost" || what == "focus_gained") {
                e.kind = what == "focus_lost" ? Event::Kind::FocusLost : Event::Kind::FocusGained;
            } else if (what == "minimised" || what == "restored") {
                e.kind = what == "minimised" ? Event::Kind::Minimised : Event::Kind::Restored;
            } else if (what == "size") {
                int64_t w = 0, h = 0;
                // Without "size" this is a null value, which fails the array test below. The
                // reference keeps the temporary alive.
                const nlohmann::json& size = j.contains("size") ? j["size"] : nlohmann::json();
                if (!size.is_array() || size.size() != 2 || !WholeNumberIn(size[0], 16, 16384, w) ||
                    !WholeNumberIn(size[1], 16, 16384, h))
                    return fail("a window \"size\" is [width, height] in pixels, 16 to 16384");
                e.kind = Event::Kind::Resize;
                // A resize has no position, so x and y carry the new width and height.
                e.x = static_cast<float>(w);
                e.y = static_cast<float>(h);
            } else {
                return fail("\"window\" is focus_lost, focus_gained, minimised, restored or size");
            }
            script._events.push_back(std::move(e));
            continue;
        }
        // "at": game pixels, y down, exactly as the game was given them.
        const bool view = j.contains("at");
        if (view) {
            const nlohmann::json& at = j["at"];
            if (!at.is_array() || at.size() != 2 || !CoordinateIn(at[0], e.x) || !CoordinateIn(at[1], e.y))
                return fail("\"at\" is [x, y], game pixels within ±100000");
            e.view = true;
        }
        if (j.contains("mouse")) {
            // Comparing a number with a string is simply false, so button numbers fall through to
            // the other branch.
            if (j["mouse"] == "move") {
                if (!view) return fail("a mouse move needs \"at\"");
                e.kind = Event::Kind::Hover;
            } else {
                int64_t button = 0;
                const std::string phase = j.contains("phase") && j["phase"].is_string() ? j["phase"].get<std::string>() : "";
                // Button 0 is refused because the left button is scripted as finger 0. Unlike
                // fingers, buttons and keys are not paired, so an "up" without a "down" passes.
                if (!WholeNumberIn(j["mouse"], 1, 2, button) || (phase != "down" && phase != "up"))
                    return fail("\"mouse\" is \"move\" or a button, 1 (right) or 2 (middle), with \"phase\" down or up");
                e.finger = static_cast<int>(button);
                e.kind = phase == "down" ? Event::Kind::MouseDown : Event::Kind::MouseUp;
            }
            script._events.push_back(std::move(e));
            continue;
        }
        if (j.contains("axis")) {
            const std::string axis = j["axis"].is_string() ? j["axis"].get<std::string>() : "";
            if (!Input::IsAxisName(axis))
                return fail("unknown controller axis \"" + axis + "\" (SDL names: leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
            // Triggers have no negative half: -0.5 is valid for "leftx" but refused for
            // "lefttrigger".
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
        // Window, mouse and axis lines have already left the loop body, so what remains is a
        // button, key or finger, and each of those needs a phase.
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
            if (!view && (!j.contains("x") || !CoordinateIn(j["x"], e.x) || !j.contains("y") || !CoordinateIn(j["y"], e.y)))
                return fail("\"x\" and \"y\" must be numbers (pixels, y up from the bottom) within ±100000");
            // What the game was given needs no check: the mouse moves with no button down too.
            bool unchecked = false;
            // The map lookup adds an unseen finger as not down, so a script that starts with a
            // move is refused. An "at" line uses the throwaway flag and leaves the map untouched:
            // an "at" press followed by an "x"/"y" move of the same finger still fails.
            bool& isDown = view ? unchecked : down[e.finger];
            if (phase == "down") {
                if (isDown && !view) return fail("finger " + std::to_string(e.finger) + " is already down");
                e.kind = Event::Kind::Down;
                isDown = true;
            } else if (phase == "move") {
                if (!isDown && !view) return fail("finger " + std::to_string(e.finger) + " moves but is not down");
                e.kind = Event::Kind::Move;
            } else if (phase == "up") {
                if (!isDown && !view) return fail("finger " + std::to_string(e.finger) + " is lifted but is not down");
                e.kind = Event::Kind::Up;
                isDown = false;
            } else {
                return fail("\"phase\" must be down, move or up");
            }
        }
        script._events.push_back(std::move(e));
    }
    // A finger still down at the end of the text is accepted.
    return script;
}

// Events are copied out, not removed, so Events() stays complete and AppliedCount() counts taken
// events too.
std::vector<ScriptedInput::Event> ScriptedInput::Take(int64_t frame) {
    std::vector<Event> due;
    while (_next < _events.size() && _events[_next].frame <= frame) due.push_back(_events[_next++]);
    return due;
}

void ScriptedInput::Apply(int64_t frame, const WindowSink& window, const FrameMap& map, float frameHeight) {
    // Input takes window pixels (y down); scripts are written y up like touch positions.
    const float h = frameHeight > 0.0f ? frameHeight : static_cast<float>(Screen::Height());
    // The <= catches up after skipped frames: a call with 10 following one with 5 feeds the events
    // of frames 6 to 10 at once.
    while (_next < _events.size() && _events[_next].frame <= frame) {
        // The cursor moves before the event is delivered, so AppliedCount() already includes it
        // when `window` is called.
        const Event& e = _events[_next++];
        // With a height of 960, a scripted (270, 200) becomes (270, 760), which then goes through
        // `map` if there is one. Positions from "at" skip both steps, since flipping or mapping
        // them again would move them.
        const Vector2 p = e.view ? Vector2{e.x, e.y} : map ? map(Vector2{e.x, h - e.y}) : Vector2{e.x, h - e.y};
        switch (e.kind) {
        case Event::Kind::Down: Input::PointerDown(e.finger, p); break;
        case Event::Kind::Move: Input::PointerMove(e.finger, p); break;
        case Event::Kind::Up: Input::PointerUp(e.finger, p); break;
        case Event::Kind::Hover: Input::MouseMove(p); break;
        case Event::Kind::MouseDown: Input::MouseButton(e.finger, true); break;
        case Event::Kind::MouseUp: Input::MouseButton(e.finger, false); break;
        case Event::Kind::KeyDown: Input::Key(e.key, true); break;
        case Event::Kind::KeyUp: Input::Key(e.key, false); break;
        case Event::Kind::FocusLost:
        case Event::Kind::FocusGained:
        case Event::Kind::Minimised:
        case Event::Kind::Restored:
        case Event::Kind::Resize:
            // Without a sink the event is dropped, but it still counts as applied.
            if (window) window(e);
            break;
        case Event::Kind::ButtonDown: Input::ControllerButton(e.key, true); break;
        case Event::Kind::ButtonUp: Input::ControllerButton(e.key, false); break;
        case Event::Kind::Axis: Input::ControllerAxis(e.key, e.value); break;
        }
    }
}

} // namespace engine
