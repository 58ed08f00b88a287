/*
 * Tests input scripts, which hold one JSON object per line with the frame it belongs to, from text
 * to what a game component sees. Bad scripts must fail with the place and the fault. Good ones are
 * handed to the platform, stepped through real frames and noted by recorder components, whose
 * lists are then compared frame by frame. The last test goes the other way: events are written as
 * lines and must parse back unchanged.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

#include "../render/RenderTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace {

// Some numbers are picked for what a careless conversion would make of them: finger 4294967296 is
// 2^32 and would become finger 0 in 32 bits, 1e39 is beyond the largest float, and frame
// 18446744073709551615 would turn into -1 as a signed number.
TEST(ScriptedInput, BadScriptsNameTheLineAndTheFault) {
    struct Case {
        const char* text;
        // Counted from 1, with comments and blank lines included: the second script has one of
        // each before its fault, so it expects 3.
        int line;
        // Only a part of the message, so its wording can change around it.
        const char* fault;
    } cases[] = {
        {"{\"frame\": 1, \"finger\": 0, \"phase\": \"down\", \"x\": 1, \"y\": 2}\nnot json", 2, "one JSON object"},
        {"# comment\n\n{\"finger\": 0, \"phase\": \"down\", \"x\": 1, \"y\": 2}", 3, "frame"},
        {"{\"frame\": 5, \"finger\": 0, \"phase\": \"down\", \"x\": 1, \"y\": 2}\n"
         "{\"frame\": 4, \"finger\": 0, \"phase\": \"up\", \"x\": 1, \"y\": 2}",
         2, "must not decrease"},
        {"{\"frame\": 1, \"finger\": 0, \"phase\": \"move\", \"x\": 1, \"y\": 2}", 1, "not down"},
        {"{\"frame\": 1, \"finger\": 0, \"phase\": \"down\", \"x\": 1}", 1, "\"y\""},
        {"{\"frame\": 1, \"finger\": -1, \"phase\": \"down\", \"x\": 1, \"y\": 2}", 1, "finger"},
        {"{\"frame\": 1, \"finger\": 0, \"phase\": \"drag\", \"x\": 1, \"y\": 2}", 1, "phase"},
        {"{\"frame\": 1, \"finger\": 0, \"phase\": \"down\", \"x\": 1, \"y\": 2}\n"
         "{\"frame\": 2, \"finger\": 0, \"phase\": \"down\", \"x\": 1, \"y\": 2}",
         2, "already down"},
        {"{\"frame\": 1, \"key\": \"Escape\", \"phase\": \"move\"}", 1, "key"},
        // Values that used to wrap round or overflow on the way in.
        {"{\"frame\": 1, \"finger\": 4294967296, \"phase\": \"down\", \"x\": 1, \"y\": 2}", 1, "finger"},
        {"{\"frame\": 1, \"finger\": 0, \"phase\": \"down\", \"x\": 1e39, \"y\": 2}", 1, "\"x\""},
        {"{\"frame\": 1, \"finger\": 0, \"phase\": \"down\", \"x\": 1, \"y\": -1e6}", 1, "\"y\""},
        {"{\"frame\": 18446744073709551615, \"finger\": 0, \"phase\": \"down\", \"x\": 1, \"y\": 2}", 1, "frame"},
        {"{\"frame\": 1, \"key\": \"Escpae\", \"phase\": \"down\"}", 1, "unknown key \"Escpae\""},
        {"{\"frame\": 1, \"window\": \"minimise\"}", 1, "focus_gained, minimised, restored or size"},
        // The forms recordings write.
        {"{\"frame\": 1, \"window\": \"size\", \"size\": [540]}", 1, "\"size\" is [width, height]"},
        {"{\"frame\": 1, \"window\": \"size\", \"size\": [4, 960]}", 1, "16 to 16384"},
        {"{\"frame\": 1, \"finger\": 0, \"phase\": \"down\", \"at\": [1, 1e39]}", 1, "\"at\" is [x, y]"},
        {"{\"frame\": 1, \"mouse\": \"move\", \"x\": 1, \"y\": 2}", 1, "needs \"at\""},
        {"{\"frame\": 1, \"mouse\": 0, \"phase\": \"down\"}", 1, "1 (right) or 2 (middle)"},
        {"{\"frame\": 1, \"button\": \"south\", \"phase\": \"down\"}", 1, "unknown controller button \"south\""},
        {"{\"frame\": 1, \"button\": \"a\", \"phase\": \"move\"}", 1, "button's \"phase\""},
        {"{\"frame\": 1, \"button\": 3, \"phase\": \"down\"}", 1, "unknown controller button"},
        {"{\"frame\": 1, \"axis\": \"stick\", \"value\": 0}", 1, "unknown controller axis \"stick\""},
        {"{\"frame\": 1, \"axis\": \"leftx\"}", 1, "from -1 to 1"},
        {"{\"frame\": 1, \"axis\": \"leftx\", \"value\": 1.5}", 1, "from -1 to 1"},
        {"{\"frame\": 1, \"axis\": \"righttrigger\", \"value\": -0.5}", 1, "from 0 to 1"},
        {"{\"frame\": 1, \"axis\": \"lefty\", \"value\": \"0.5\"}", 1, "from -1 to 1"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptedInput::Parse(c.text, "t.jsonl", error)) << c.text;
        // The message starts its place with the name given to Parse, then the line, as in
        // "t.jsonl:2:".
        EXPECT_NE(error.find("t.jsonl:" + std::to_string(c.line) + ":"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
    std::string error;
    // A file that cannot be opened has no line to name, so the path alone must appear in the
    // error.
    EXPECT_FALSE(ScriptedInput::Load("/no/such/script.jsonl", error));
    EXPECT_NE(error.find("/no/such/script.jsonl"), std::string::npos);
}

// What one Update saw. The touches are kept by value, since the input state moves on with the next
// frame.
struct Seen {
    int64_t frame;
    std::vector<Touch> touches;
    bool key;
};

// Reads the input from inside Update, where game code would, so the test also covers that a
// script's events are fed in before the components run.
class TouchRecorder : public Component {
public:
    void Update() override { seen.push_back({Time::FrameCount(), Input::Touches(), Input::GetKey("Space")}); }
    std::vector<Seen> seen;
};

TEST(ScriptedInput, ScriptDrivesTheTouchesTheGameSees) {
    std::string error;
    // Covers a drag over several frames, a whole tap within frame 7, and a key held from frame 5
    // to frame 7. Frames 4 and 6 have no lines, to show what is seen when nothing is fed.
    auto script = ScriptedInput::Parse(
        "{\"frame\": 2, \"finger\": 0, \"phase\": \"down\", \"x\": 270, \"y\": 480}\n"
        "{\"frame\": 3, \"finger\": 0, \"phase\": \"move\", \"x\": 300, \"y\": 500}\n"
        "{\"frame\": 5, \"finger\": 0, \"phase\": \"up\", \"x\": 300, \"y\": 500}\n"
        "{\"frame\": 5, \"key\": \"Space\", \"phase\": \"down\"}\n"
        "{\"frame\": 7, \"finger\": 1, \"phase\": \"down\", \"x\": 10, \"y\": 20}\n"
        "{\"frame\": 7, \"finger\": 1, \"phase\": \"up\", \"x\": 10, \"y\": 20}\n"
        "{\"frame\": 7, \"key\": \"Space\", \"phase\": \"up\"}\n",
        "drag", error);
    ASSERT_TRUE(script) << error;
    rendertest::RenderWorld w;
    // The script is moved into the platform, so it must not be read from here on.
    w.platform->SetScript(std::move(*script));
    auto* rec = w.Object("rec", {})->AddComponent<TouchRecorder>();
    w.Step(9);
    ASSERT_EQ(rec->seen.size(), 9u);
    // Frames count from 1 and the list from 0, so frame 2 is entry 1.
    auto phaseAt = [&](int frame) { return rec->seen[static_cast<size_t>(frame - 1)].touches; };
    EXPECT_TRUE(phaseAt(1).empty());
    ASSERT_EQ(phaseAt(2).size(), 1u);
    EXPECT_EQ(phaseAt(2)[0].phase, TouchPhase::Began);
    // Script positions already have y up: 480 goes in and 480 comes out, and the move to 500 gives
    // a delta of +20.
    EXPECT_EQ(phaseAt(2)[0].position, (Vector2{270, 480}));
    ASSERT_EQ(phaseAt(3).size(), 1u);
    EXPECT_EQ(phaseAt(3)[0].phase, TouchPhase::Moved);
    EXPECT_EQ(phaseAt(3)[0].deltaPosition, (Vector2{30, 20}));
    EXPECT_EQ(phaseAt(4)[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(phaseAt(5)[0].phase, TouchPhase::Ended);
    // Entry 4 is frame 5, where the key goes down; entry 6 below is frame 7, where it is let go.
    EXPECT_TRUE(rec->seen[4].key);
    EXPECT_TRUE(phaseAt(6).empty());
    ASSERT_EQ(phaseAt(7).size(), 1u);
    EXPECT_EQ(phaseAt(7)[0].fingerId, 1);
    // Finger 1 goes down and up in this one frame. The game sees it begin now and end in frame 8,
    // and it is gone by frame 9.
    EXPECT_EQ(phaseAt(7)[0].phase, TouchPhase::Began);
    EXPECT_FALSE(rec->seen[6].key);
    EXPECT_EQ(phaseAt(8)[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(phaseAt(9).empty());
    // The tap by finger 1 at (10, 20) came later but left the mouse where finger 0 was lifted.
    EXPECT_EQ(Input::MousePosition(), (Vector3{300, 500, 0})) << "finger 0 is the mouse";
}

// Keeps one entry per frame in each list, so the lists can be compared whole, frame 1 first.
class PadRecorder : public Component {
public:
    void Update() override {
        down.push_back(Input::GetButtonDown("a"));
        held.push_back(Input::GetButton("A"));  // names are not case-sensitive
        up.push_back(Input::GetButtonUp("a"));
        stick.push_back(Input::GetAxis("leftx"));
    }
    std::vector<bool> down, held, up;
    std::vector<float> stick;
};

TEST(ScriptedInput, ControllerLinesDriveThePadTheGameSees) {
    std::string error;
    // The button goes down in frame 2 and up in frame 4, with the stick set and centred in the
    // same frames. Frame 3 has no line, so it shows that both keep their state until told
    // otherwise.
    auto script = ScriptedInput::Parse(
        "{\"frame\": 2, \"button\": \"a\", \"phase\": \"down\"}\n"
        "{\"frame\": 2, \"axis\": \"leftx\", \"value\": -0.5}\n"
        "{\"frame\": 4, \"button\": \"a\", \"phase\": \"up\"}\n"
        "{\"frame\": 4, \"axis\": \"leftx\", \"value\": 0}\n",
        "pad", error);
    ASSERT_TRUE(script) << error;
    rendertest::RenderWorld w;
    w.platform->SetScript(std::move(*script));
    auto* rec = w.Object("rec", {})->AddComponent<PadRecorder>();
    w.Step(4);
    // What the frame fed is what a recording writes down.
    EXPECT_EQ(w.platform->FrameInput().size(), 2u);
    // One more frame, taken after the input of frame 4 was checked, shows that the up flag lasts a
    // single frame.
    w.Step(1);
    EXPECT_EQ(rec->down, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(rec->held, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(rec->up, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(rec->stick, (std::vector<float>{0.0f, -0.5f, -0.5f, 0.0f, 0.0f}));
}

// Guards the match between the writer and the parser: a field that one of them drops, renames or
// rounds makes the comparison fail.
TEST(ScriptedInput, EveryKindOfEventReadsBackFromItsLine) {
    using Kind = ScriptedInput::Event::Kind;
    std::vector<ScriptedInput::Event> events;
    // The events all share frame 3, which the parser allows since frames only must not decrease.
    // Their order matters all the same: a finger must be down before it moves or lifts.
    auto add = [&](Kind kind, std::string key = "", float value = 0.0f, float x = 0.0f, float y = 0.0f) {
        ScriptedInput::Event e;
        e.frame = 3;
        e.kind = kind;
        e.key = std::move(key);
        e.value = value;
        e.x = x;
        e.y = y;
        events.push_back(e);
    };
    add(Kind::Down, "", 0.0f, 1.25f, 2.5f);
    // 0.1 has no exact binary form and 1e-7 is very small, so a writer that kept too few digits
    // would show here.
    add(Kind::Move, "", 0.0f, 0.1f, 1e-7f);
    add(Kind::Up, "", 0.0f, 3.0f, 4.0f);
    add(Kind::KeyDown, "Escape");
    add(Kind::KeyUp, "Escape");
    add(Kind::FocusLost);
    add(Kind::FocusGained);
    add(Kind::ButtonDown, "dpleft");
    add(Kind::ButtonUp, "dpleft");
    add(Kind::Axis, "lefty", 0.3333333f);
    std::string text;
    for (const auto& e : events) {
        // The frame is added here before parsing, since the parser refuses a line without one.
        // Each object then gets its own line, as the script format asks.
        nlohmann::json j = nlohmann::json::parse(ScriptedInput::Line(e));
        j["frame"] = e.frame;
        text += j.dump() + "\n";
    }
    std::string error;
    auto back = ScriptedInput::Parse(text, "lines", error);
    ASSERT_TRUE(back) << error;
    // Asserted first, as the loop indexes both lists by the same number.
    ASSERT_EQ(back->Events().size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& a = events[i];
        const auto& b = back->Events()[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.key, b.key) << i;
        // Compared exactly, not within a tolerance: a float must come back as the very same value.
        EXPECT_EQ(a.value, b.value) << i;
        EXPECT_EQ(a.x, b.x) << i;
        EXPECT_EQ(a.y, b.y) << i;
    }
}

} // namespace
