#pragma once
// Timed touches and keys from a file, for headless runs and tests (--input FILE). One JSON
// object per line; blank lines and lines starting with '#' are skipped:
//   {"frame": 30, "finger": 0, "phase": "down", "x": 270, "y": 480}
//   {"frame": 31, "finger": 0, "phase": "move", "x": 300, "y": 480}
//   {"frame": 40, "finger": 0, "phase": "up",   "x": 300, "y": 480}
//   {"frame": 50, "key": "Escape", "phase": "down"}
//   {"frame": 60, "window": "focus_lost"}      (or "focus_gained": the window's keyboard focus)
//   {"frame": 70, "button": "dpleft", "phase": "down"}   (game-controller buttons by SDL name)
//   {"frame": 80, "axis": "leftx", "value": -0.75}       (sticks -1..1, right/down +; triggers 0..1)
// `frame` is the frame number (the first frame is 1) in which the event is seen; frames must
// not decrease. x and y are pixels of the frame the player sees (the whole window or
// screenshot, which is the game's screen unless its shape is outside the game's) with the
// origin at the bottom-left and y up, as Input's touch positions. Finger 0 also drives the mouse's left button and position.
//
// Recordings (--record) write what the game itself was told, which a script may use too:
//   {"frame": 8, "finger": 0, "phase": "move", "at": [270.5, 480.25]}  game pixels, y down, as
//        given to the game after the window's mapping (no check that the finger is down: a
//        mouse moving with no button pressed is finger 0 moving)
//   {"frame": 9, "mouse": "move", "at": [1, 2]}   {"frame": 9, "mouse": 1, "phase": "down"}
//   {"frame": 9, "window": "minimised"}  ("restored")   {"frame": 9, "window": "size", "size": [540, 960]}
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ScriptedInput {
public:
    /// Fingers 0 to MAX_FINGER; coordinates within ±MAX_COORDINATE pixels (far past any screen,
    /// so a drag off the edge still reads, while 1e39 does not reach the game as infinity).
    static constexpr int MAX_FINGER = 99;
    static constexpr double MAX_COORDINATE = 1e5;
    /// True for a key name that SDL knows ("Escape", "Space", "A", "F11", "Return").
    static bool IsKeyName(const std::string& name);

    struct Event {
        int64_t frame = 0;
        int finger = 0;
        enum class Kind {
            Down, Move, Up, KeyDown, KeyUp, FocusLost, FocusGained,
            ButtonDown, ButtonUp, Axis,    // the game controller's (`key` names it)
            Hover,                         // the mouse's position alone (x, y)
            MouseDown, MouseUp,            // a mouse button, 1 right or 2 middle (in `finger`)
            Minimised, Restored,           // the window went away or came back
            Resize                         // the game's screen became x × y pixels
        } kind = Kind::Down;
        float x = 0.0f;
        float y = 0.0f;
        /// x and y are game pixels with y down, as the game was given them: no mapping.
        bool view = false;
        std::string key;     // key, controller button or axis name
        float value = 0.0f;  // axis value
    };

    /// One event as a script line (without its frame), as Parse reads it back.
    static std::string Line(const Event& e);

    /// Reads the file; nothing and `error` (file and line) when it is missing or malformed.
    static std::optional<ScriptedInput> Load(const std::string& path, std::string& error);
    /// Parses text (one event per line); `source` names it in errors.
    static std::optional<ScriptedInput> Parse(const std::string& text, const std::string& source, std::string& error);

    /// Frame pixels (y down) to game pixels (y down).
    using FrameMap = std::function<Vector2(Vector2 frame)>;
    /// Feeds the events of `frame` (and any earlier ones not yet fed) into Input; window
    /// events (focus, minimising, size) go to `window`, as the window system's would. Without a
    /// map the frame is the game's screen; `frameHeight` flips y (0: the screen's height).
    using WindowSink = std::function<void(const Event&)>;
    void Apply(int64_t frame, const WindowSink& window = {}, const FrameMap& map = {}, float frameHeight = 0.0f);
    /// Takes the events of `frame` (and earlier ones not yet taken) without feeding them.
    std::vector<Event> Take(int64_t frame);
    bool Finished() const { return _next >= _events.size(); }
    /// How many events have been fed so far (the first ones of Events()).
    size_t AppliedCount() const { return _next; }
    const std::vector<Event>& Events() const { return _events; }

private:
    std::vector<Event> _events;
    size_t _next = 0;
};

} // namespace engine
