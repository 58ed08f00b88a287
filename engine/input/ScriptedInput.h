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
//   {"frame": 90, "window": "resize", "width": 768, "height": 1024}   (the frame's new size, as a
//                                              player dragging the window's edge would give it)
// `frame` is the frame number (the first frame is 1) in which the event is seen; frames must
// not decrease. x and y are pixels of the frame the player sees (the whole window or
// screenshot, which is the game's screen unless its shape is outside the game's) with the
// origin at the bottom-left and y up, as Input's touch positions. Finger 0 also drives the mouse's left button and position.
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
        enum class Kind { Down, Move, Up, KeyDown, KeyUp, FocusLost, FocusGained, Resize, ButtonDown, ButtonUp, Axis } kind =
            Kind::Down;
        float x = 0.0f;
        float y = 0.0f;
        std::string key;     // key, controller button or axis name
        float value = 0.0f;  // axis value
        int width = 0;       // Resize: the frame's new size in pixels
        int height = 0;
    };
    /// The bounds of a resized frame, as those of --screen.
    static constexpr int MIN_FRAME_EDGE = 16;
    static constexpr int MAX_FRAME_EDGE = 16384;

    /// One event as a script line (without its frame), as Parse reads it back.
    static std::string Line(const Event& e);

    /// Reads the file; nothing and `error` (file and line) when it is missing or malformed.
    static std::optional<ScriptedInput> Load(const std::string& path, std::string& error);
    /// Parses text (one event per line); `source` names it in errors.
    static std::optional<ScriptedInput> Parse(const std::string& text, const std::string& source, std::string& error);

    /// Frame pixels (y down) to game pixels (y down).
    using FrameMap = std::function<Vector2(Vector2 frame)>;
    /// Feeds the events of `frame` (and any earlier ones not yet fed) into Input; window events
    /// (focus changes, resizes) go to `window`, as the window system's would. Without a map the
    /// frame is the game's screen; `frameHeight` flips y (0: the screen's height).
    void Apply(int64_t frame, const std::function<void(const Event&)>& window = {}, const FrameMap& map = {},
               float frameHeight = 0.0f);
    bool Finished() const { return _next >= _events.size(); }
    /// How many events have been fed so far (the first ones of Events()).
    size_t AppliedCount() const { return _next; }
    const std::vector<Event>& Events() const { return _events; }

private:
    std::vector<Event> _events;
    size_t _next = 0;
};

} // namespace engine
