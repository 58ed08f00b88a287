#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "../render/RenderTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace {

TEST(ScriptedInput, BadScriptsNameTheLineAndTheFault) {
    struct Case {
        const char* text;
        int line;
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
        {"{\"frame\": 1, \"window\": \"minimise\"}", 1, "focus_lost, focus_gained or resize"},
        {"{\"frame\": 1, \"window\": \"resize\", \"width\": 8, \"height\": 900}", 1, "\"width\" and \"height\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptedInput::Parse(c.text, "t.jsonl", error)) << c.text;
        EXPECT_NE(error.find("t.jsonl:" + std::to_string(c.line) + ":"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(ScriptedInput::Load("/no/such/script.jsonl", error));
    EXPECT_NE(error.find("/no/such/script.jsonl"), std::string::npos);
}

struct Seen {
    int64_t frame;
    std::vector<Touch> touches;
    bool key;
};

class TouchRecorder : public Component {
public:
    void Update() override { seen.push_back({Time::FrameCount(), Input::Touches(), Input::GetKey("Space")}); }
    std::vector<Seen> seen;
};

TEST(ScriptedInput, ScriptDrivesTheTouchesTheGameSees) {
    std::string error;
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
    w.platform->SetScript(std::move(*script));
    auto* rec = w.Object("rec", {})->AddComponent<TouchRecorder>();
    w.Step(9);
    ASSERT_EQ(rec->seen.size(), 9u);
    auto phaseAt = [&](int frame) { return rec->seen[static_cast<size_t>(frame - 1)].touches; };
    EXPECT_TRUE(phaseAt(1).empty());
    ASSERT_EQ(phaseAt(2).size(), 1u);
    EXPECT_EQ(phaseAt(2)[0].phase, TouchPhase::Began);
    EXPECT_EQ(phaseAt(2)[0].position, (Vector2{270, 480}));
    ASSERT_EQ(phaseAt(3).size(), 1u);
    EXPECT_EQ(phaseAt(3)[0].phase, TouchPhase::Moved);
    EXPECT_EQ(phaseAt(3)[0].deltaPosition, (Vector2{30, 20}));
    EXPECT_EQ(phaseAt(4)[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(phaseAt(5)[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(rec->seen[4].key);
    EXPECT_TRUE(phaseAt(6).empty());
    ASSERT_EQ(phaseAt(7).size(), 1u);
    EXPECT_EQ(phaseAt(7)[0].fingerId, 1);
    EXPECT_EQ(phaseAt(7)[0].phase, TouchPhase::Began);
    EXPECT_FALSE(rec->seen[6].key);
    EXPECT_EQ(phaseAt(8)[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(phaseAt(9).empty());
    EXPECT_EQ(Input::MousePosition(), (Vector3{300, 500, 0})) << "finger 0 is the mouse";
}

} // namespace
