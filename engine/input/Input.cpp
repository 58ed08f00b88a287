/*
 * Turns platform events into the touch, mouse, key and controller state that the game reads during
 * a frame. BeginFrame ages that state: it drops finished touches, brings delayed ones forward,
 * clears the one-frame down and up marks and runs posted events. Platform events must be fed after
 * it and before the game reads, or their marks are cleared unseen. Touches are worked on in slots,
 * and Rebuild copies them to the public list. A tap, when set, hears the outermost platform calls
 * but not the calls they make in turn.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Lets each phase be seen for a frame when events come faster than frames. With both flags set on
// an ended touch, the game sees Ended now, Began in the next frame and Ended in the one after.
struct TouchSlot {
    Touch touch;
    bool endPending = false;   // lifted in the frame it began: Ended shows next frame
    Vector2 pendingPosition;
    bool beginPending = false;  // put down again in the frame it ended: Began shows next frame
    Vector2 beginPosition;
};

struct State final : Service {
    std::vector<TouchSlot> slots;
    std::vector<Touch> touches;  // the public view, rebuilt when slots change
    Vector2 mouse;               // y up
    std::array<bool, 3> buttons{};
    std::array<bool, 3> buttonsDown{};
    std::array<bool, 3> buttonsUp{};
    // The first set holds what is down now; the other two hold the changes of this frame only. The
    // controller sets work alike.
    std::set<std::string> keys, keysDown, keysUp;
    std::set<std::string> padButtons, padButtonsDown, padButtonsUp;
    // Only axes away from rest are stored; a missing name reads as 0.
    std::map<std::string, float> axes;
    std::vector<std::function<void()>> posted;
    Input::Tap tap;
    int depth = 0;  // calls of the platform side in progress: only the outermost one is heard
};

State& S() { return Services::Get<State>(); }

// Hears an outer platform-side call; inner calls (PointerDown's mouse button) are its effects.
class Heard {
public:
    // Built at the top of a platform call, so the tap hears the event before it takes effect.
    // Positions are passed on as window pixels, not yet turned by ToGame.
    explicit Heard(ScriptedInput::Event::Kind kind, int id = 0, Vector2 p = {}, const std::string* key = nullptr,
                   float value = 0.0f) {
        State& s = S();
        // The count goes up even without a tap, because the destructor lowers it in every case.
        // Calls made by the tap itself find it above zero and are not heard.
        if (s.depth++ != 0 || !s.tap) return;
        ScriptedInput::Event e;
        e.kind = kind;
        e.finger = id;
        e.x = p.x;
        e.y = p.y;
        e.view = true;
        if (key) e.key = *key;
        e.value = value;
        s.tap(e);
    }
    ~Heard() { --S().depth; }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
};
using K = ScriptedInput::Event::Kind;

// Flips y: with a height of 800, window y 100 becomes 700.
Vector2 ToGame(Vector2 windowPixels) {
    return {windowPixels.x, static_cast<float>(Screen::Height()) - windowPixels.y};
}

void Rebuild() {
    State& s = S();
    s.touches.clear();
    for (const TouchSlot& slot : s.slots) s.touches.push_back(slot.touch);
}

// The pointer is good only until slots are added or erased. PointerDown adds a slot only when this
// finds none, so a finger has at most one.
TouchSlot* Find(int fingerId) {
    for (TouchSlot& slot : S().slots) {
        if (slot.touch.fingerId == fingerId) return &slot;
    }
    return nullptr;
}

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF. IsTrigger relies on the lower-case result.
std::string Normalise(const std::string& name) {
    std::string out;
    for (char c : name) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool ValidButton(int b) { return b >= 0 && b < 3; }

bool IsTrigger(const std::string& axis) { return axis == "lefttrigger" || axis == "righttrigger"; }

} // namespace

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error("Input::GetTouch(" + std::to_string(index) + "): only " + std::to_string(t.size()) + " touches");
        return {};
    }
    return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return S().touches; }

// The pointer lasts only until the next Rebuild, which refills the list; do not keep it past the
// next platform call or BeginFrame.
const Touch* Input::FindTouch(int fingerId) {
    for (const Touch& t : S().touches) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

Vector3 Input::MousePosition() { return {S().mouse.x, S().mouse.y, 0.0f}; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().buttons[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().buttonsDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().buttonsUp[static_cast<size_t>(b)]; }
namespace {
// The UI asks about a dozen keys and buttons every frame, and in most frames none is held.
template <class Set>
bool Holds(const Set& set, const std::string& name) {
    // The empty test comes first, so no lower-case copy of the name is made when nothing is held.
    return !set.empty() && set.count(Normalise(name)) > 0;
}
} // namespace

bool Input::GetKey(const std::string& name) { return Holds(S().keys, name); }
bool Input::GetKeyDown(const std::string& name) { return Holds(S().keysDown, name); }
bool Input::GetKeyUp(const std::string& name) { return Holds(S().keysUp, name); }
bool Input::GetButton(const std::string& name) { return Holds(S().padButtons, name); }
bool Input::GetButtonDown(const std::string& name) { return Holds(S().padButtonsDown, name); }
bool Input::GetButtonUp(const std::string& name) { return Holds(S().padButtonsUp, name); }

float Input::GetAxis(const std::string& name) {
    const auto& axes = S().axes;
    if (axes.empty()) return 0.0f;
    const auto it = axes.find(Normalise(name));
    return it == axes.end() ? 0.0f : it->second;
}

bool Input::IsButtonName(const std::string& name) {
    // SDL stops reading at the first null character, so a longer name hiding one would pass as its
    // beginning and then be stored in full.
    return name.find('\0') == std::string::npos &&
           SDL_GameControllerGetButtonFromString(name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

bool Input::IsAxisName(const std::string& name) {
    return name.find('\0') == std::string::npos && SDL_GameControllerGetAxisFromString(name.c_str()) != SDL_CONTROLLER_AXIS_INVALID;
}

void Input::BeginFrame() {
    State& s = S();
    // Touches that showed Ended have had their frame. One that is waiting to begin again keeps its
    // slot.
    s.slots.erase(std::remove_if(s.slots.begin(), s.slots.end(),
                                 [](const TouchSlot& slot) { return slot.touch.phase == TouchPhase::Ended && !slot.beginPending; }),
                  s.slots.end());
    for (TouchSlot& slot : s.slots) {
        if (slot.beginPending) {
            // A lift pending after it stays so: it shows in the frame after this Began.
            slot.beginPending = false;
            slot.touch = Touch{slot.touch.fingerId, slot.beginPosition, {}, TouchPhase::Began};
            continue;
        }
        slot.touch.deltaPosition = {};
        // A tap down and up within frame 1 shows Began there, Ended here in frame 2, and is erased
        // in frame 3. The delta covers the way from the last shown position to the lift point.
        if (slot.endPending) {
            slot.endPending = false;
            slot.touch.deltaPosition = slot.pendingPosition - slot.touch.position;
            slot.touch.position = slot.pendingPosition;
            slot.touch.phase = TouchPhase::Ended;
        } else {
            slot.touch.phase = TouchPhase::Stationary;
        }
    }
    // Cleared before the posted events run, so that the marks those events make last for this
    // frame.
    s.buttonsDown.fill(false);
    s.buttonsUp.fill(false);
    s.keysDown.clear();
    s.keysUp.clear();
    s.padButtonsDown.clear();
    s.padButtonsUp.clear();
    Rebuild();
    // Made up by the game itself (a built-in player), which makes them again in a replay: not
    // the player's input, so not heard.
    std::vector<std::function<void()>> posted;
    // Swapped out first: an event that posts another adds to the new list, which runs next frame,
    // and the loop's own vector stays unchanged.
    posted.swap(s.posted);
    ++s.depth;
    for (const auto& event : posted) event();
    --s.depth;
}

void Input::Post(std::function<void()> event) {
    // An empty function is dropped here, since calling it would throw.
    if (event) S().posted.push_back(std::move(event));
}

void Input::PointerDown(int fingerId, Vector2 windowPixels) {
    const Heard heard(K::Down, fingerId, windowPixels);
    const Vector2 p = ToGame(windowPixels);
    if (TouchSlot* slot = Find(fingerId); slot && slot->touch.phase == TouchPhase::Ended) {
        // Lifted and put down again within one frame: the end is seen first and the new touch
        // in the next frame. Seen together they would read as the old touch jumping to the new
        // point, and a drag would move by the whole distance between the two.
        slot->beginPending = true;
        slot->beginPosition = p;
        // A third press in the same frame replaces the waiting second one, along with its lift.
        slot->endPending = false;
    } else if (slot) {
        // Down again before its beginning was even seen: the new touch replaces it.
        slot->touch = Touch{fingerId, p, {}, TouchPhase::Began};
        // Forgets an earlier lift; otherwise the finger would show Ended next frame while it is
        // down.
        slot->endPending = false;
    } else {
        TouchSlot slot;
        slot.touch = Touch{fingerId, p, {}, TouchPhase::Began};
        S().slots.push_back(slot);
    }
    // Finger 0 doubles as the left mouse button. The position is set first, so the press is never
    // paired with the old one.
    if (fingerId == 0) {
        S().mouse = p;
        MouseButton(0, true);
    }
    Rebuild();
}

void Input::PointerMove(int fingerId, Vector2 windowPixels) {
    const Heard heard(K::Move, fingerId, windowPixels);
    const Vector2 p = ToGame(windowPixels);
    if (fingerId == 0) S().mouse = p;
    TouchSlot* slot = Find(fingerId);
    // The old touch is still showing its end, so a move belongs to the waiting one: to its lift
    // point if it has already been lifted, else to its start.
    if (slot && slot->beginPending) {
        (slot->endPending ? slot->pendingPosition : slot->beginPosition) = p;
        return;
    }
    if (!slot || slot->touch.phase == TouchPhase::Ended) return;
    if (slot->endPending) {
        slot->pendingPosition = p;
        return;
    }
    // Moves within a frame add up: x going 10, 14, 11 gives 4 - 3 = 1, the distance since the
    // frame began.
    slot->touch.deltaPosition += p - slot->touch.position;
    slot->touch.position = p;
    // A touch that moves in its first frame stays Began, or the game would miss the beginning.
    if (slot->touch.phase != TouchPhase::Began) slot->touch.phase = TouchPhase::Moved;
    Rebuild();
}

void Input::PointerUp(int fingerId, Vector2 windowPixels) {
    const Heard heard(K::Up, fingerId, windowPixels);
    const Vector2 p = ToGame(windowPixels);
    if (fingerId == 0) {
        S().mouse = p;
        MouseButton(0, false);
    }
    TouchSlot* slot = Find(fingerId);
    if (slot && slot->beginPending) {
        slot->endPending = true;
        slot->pendingPosition = p;
        return;
    }
    if (!slot || slot->touch.phase == TouchPhase::Ended) return;
    // The beginning has not had its frame yet, so the lift waits for BeginFrame. An older touch
    // ends at once.
    if (slot->touch.phase == TouchPhase::Began) {
        slot->endPending = true;
        slot->pendingPosition = p;
    } else {
        slot->touch.deltaPosition += p - slot->touch.position;
        slot->touch.position = p;
        slot->touch.phase = TouchPhase::Ended;
    }
    Rebuild();
}

void Input::MouseMove(Vector2 windowPixels) {
    const Heard heard(K::Hover, 0, windowPixels);
    S().mouse = ToGame(windowPixels);
}

void Input::MouseButton(int button, bool down) {
    if (!ValidButton(button)) return;
    // Comes after the range check, so an unknown button is not heard, but before the comparison,
    // so a repeated press is.
    const Heard heard(down ? K::MouseDown : K::MouseUp, button);
    State& s = S();
    const size_t b = static_cast<size_t>(button);
    if (s.buttons[b] == down) return;
    // A press and release within one frame leave both marks set while the button reads as not
    // held.
    s.buttons[b] = down;
    (down ? s.buttonsDown : s.buttonsUp)[b] = true;
}

void Input::Key(const std::string& name, bool down) {
    const Heard heard(down ? K::KeyDown : K::KeyUp, 0, {}, &name);
    State& s = S();
    const std::string k = Normalise(name);
    if (down) {
        // The insert succeeds only for a key that was up, so keyboard repeat makes no new down
        // mark. Likewise, releasing a key that is not held makes no up mark.
        if (s.keys.insert(k).second) s.keysDown.insert(k);
    } else if (s.keys.erase(k)) {
        s.keysUp.insert(k);
    }
}

void Input::ControllerButton(const std::string& name, bool down) {
    if (!IsButtonName(name)) return;
    const Heard heard(down ? K::ButtonDown : K::ButtonUp, 0, {}, &name);
    State& s = S();
    const std::string b = Normalise(name);
    if (down) {
        // Only real changes leave marks, so Gamepad can release every button of a departing pad
        // without false ups.
        if (s.padButtons.insert(b).second) s.padButtonsDown.insert(b);
    } else if (s.padButtons.erase(b)) {
        s.padButtonsUp.insert(b);
    }
}

void Input::ControllerAxis(const std::string& name, float value) {
    if (!IsAxisName(name)) return;
    const Heard heard(K::Axis, 0, {}, &name, value);
    const std::string a = Normalise(name);
    // Must precede the clamp, which would let NaN through.
    if (!std::isfinite(value)) value = 0.0f;
    value = std::clamp(value, IsTrigger(a) ? 0.0f : -1.0f, 1.0f);
    // A resting axis is removed, which keeps GetAxis's quick exit for the empty map. A trigger at
    // -0.2 is clamped to 0 and ends here too.
    if (value == 0.0f) {
        S().axes.erase(a);
    } else {
        S().axes[a] = value;
    }
}

void Input::ReleaseAll() {
    // Its releases follow from the focus change that asked for it, which is heard on its own.
    State& s = S();
    ++s.depth;
    // Lowers the count on every way out, exceptions included; left raised, it would silence the
    // tap for good.
    struct Leave {
        ~Leave() { --S().depth; }
    } leave;
    for (TouchSlot& slot : s.slots) {
        slot.beginPending = false;  // its end is already there; the new touch never happened
        // A touch begun this frame still shows its beginning and ends next frame where it stands.
        if (slot.touch.phase == TouchPhase::Began) {
            slot.endPending = true;
            slot.pendingPosition = slot.touch.position;
        } else {
            // Further moves of a finger still on the screen are ignored from here on; it needs a
            // new PointerDown to count again.
            slot.touch.phase = TouchPhase::Ended;
        }
    }
    for (int b = 0; b < 3; ++b) MouseButton(b, false);
    // Iterates over a copy because Key erases from the set. The controller buttons below need the
    // same.
    const std::set<std::string> held = s.keys;
    for (const std::string& k : held) Key(k, false);
    const std::set<std::string> pressed = s.padButtons;
    for (const std::string& b : pressed) ControllerButton(b, false);
    s.axes.clear();
    Rebuild();
}

// Also drops the tap, the posted events and the call depth. Do not call it from inside a platform
// call or a posted event, whose end would then take the depth below zero.
void Input::Reset() { S() = State{}; }

void Input::SetTap(Tap tap) { S().tap = std::move(tap); }

} // namespace engine
