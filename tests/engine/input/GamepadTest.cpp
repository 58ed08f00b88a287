// Game controllers through SDL's own virtual joysticks, mapped as game controllers: the same
// device events and button mapping a plugged-in pad gives.
#include "engine/input/Gamepad.h"

#include <gtest/gtest.h>

#include "../render/RenderTestSupport.h"
#include "engine/app/App.h"
#include "engine/app/SettingsBinding.h"
#include "engine/core/UserSettings.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Gamepad::Open()) << SDL_GetError(); }
    void TearDown() override {
        Input::SetTap({});  // a test's own listener goes with the test
        for (SDL_Joystick* j : sticks) SDL_JoystickClose(j);
        while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
        Pump();
        Gamepad::Close();
    }

    /// Plugs in a virtual pad; returns its joystick for setting buttons and axes.
    SDL_Joystick* Plug() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        sticks.push_back(j);
        return j;
    }
    static void Unplug(SDL_Joystick* j) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(j);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }
    /// A frame's input step: the platform takes what SDL has.
    void Pump() {
        Input::BeginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) world.platform->HandleEvent(e);
    }

    rendertest::RenderWorld world;
    std::vector<SDL_Joystick*> sticks;
};

TEST_F(GamepadTest, TheFirstPadPlaysAndTheNextTakesOverWhenItGoes) {
    std::vector<ScriptedInput::Event> heard;  // where a recording listens
    Input::SetTap([&heard](const ScriptedInput::Event& e) { heard.push_back(e); });
    SDL_Joystick* first = Plug();
    Pump();
    EXPECT_TRUE(Gamepad::Connected());
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Pump();
    EXPECT_TRUE(Input::GetButtonDown("a"));
    EXPECT_FLOAT_EQ(Input::GetAxis("leftx"), -1.0f);
    bool recorded = false;
    for (const auto& e : heard)
        recorded = recorded || (e.kind == ScriptedInput::Event::Kind::ButtonDown && e.key == "a");
    EXPECT_TRUE(recorded) << "live pad input is handed on for a recording";

    SDL_Joystick* second = Plug();
    Pump();
    EXPECT_EQ(Gamepad::Count(), 2);
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_B, 1);
    Pump();
    EXPECT_FALSE(Input::GetButton("b")) << "only the first pad plays";

    // Unplugged while held: the game sees the button let go and the stick centred.
    Unplug(first);
    Pump();
    EXPECT_EQ(Gamepad::Count(), 1);
    EXPECT_FALSE(Input::GetButton("a"));
    EXPECT_TRUE(Input::GetButtonUp("a"));
    EXPECT_EQ(Input::GetAxis("leftx"), 0.0f);
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Pump();
    EXPECT_TRUE(Input::GetButton("dpleft"));
    EXPECT_FLOAT_EQ(Input::GetAxis("leftx"), 1.0f);

    Unplug(second);
    Pump();
    EXPECT_FALSE(Gamepad::Connected());
    EXPECT_FALSE(Input::GetButton("dpleft"));
}

// A window without the keyboard focus (the tests' dummy video driver gives its windows none, as a
// game behind other windows has none): SDL drops a pad's events then, unless the game plays on in
// the background, which the settings' switch says.
TEST_F(GamepadTest, WithPauseInBackgroundOffThePadPlaysAWindowWithoutFocus) {
    std::string error;
    const auto window = Window::CreateDesktop(540, 960, true, error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(SDL_GetKeyboardFocus(), nullptr);
    AppOptions options;
    options.headless = true;  // leave the window's size and place alone
    SettingsBinding binding(world.runtime, *world.platform, options);
    SDL_Joystick* pad = Plug();
    Pump();
    const auto press = [&](SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(pad, button, 1);
        Pump();
        SDL_JoystickSetVirtualButton(pad, button, 0);
        const bool seen = Input::GetButtonDown(SDL_GameControllerGetStringForButton(button));
        Pump();
        return seen;
    };
    struct Step {
        bool pause;
        const char* hint;
        SDL_GameControllerButton button;
    };
    for (const Step& step : {Step{true, "0", SDL_CONTROLLER_BUTTON_A}, Step{false, "1", SDL_CONTROLLER_BUTTON_B},
                             Step{true, "0", SDL_CONTROLLER_BUTTON_X}}) {
        UserSettings::SetPauseOnFocusLoss(step.pause);
        const char* hint = SDL_GetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
        EXPECT_STREQ(hint ? hint : "(unset)", step.hint) << "pause in background " << step.pause;
        EXPECT_EQ(press(step.button), !step.pause) << "pause in background " << step.pause;
    }
}

TEST(GamepadInput, ReleaseAllLetsGoOfThePadAndNamesAreChecked) {
    Input::Reset();
    Input::ControllerButton("start", true);
    Input::ControllerAxis("righttrigger", -0.5f);  // a trigger never reads below 0
    EXPECT_EQ(Input::GetAxis("righttrigger"), 0.0f);
    Input::ControllerAxis("lefty", 7.0f);
    EXPECT_EQ(Input::GetAxis("lefty"), 1.0f);
    Input::ControllerButton("nonsense", true);
    EXPECT_FALSE(Input::GetButton("nonsense"));
    Input::BeginFrame();
    Input::ReleaseAll();
    EXPECT_FALSE(Input::GetButton("start"));
    EXPECT_TRUE(Input::GetButtonUp("start"));
    EXPECT_EQ(Input::GetAxis("lefty"), 0.0f);
    Input::Reset();
}

TEST(GamepadInput, PostedInputIsSeenInTheNextFrame) {
    Input::Reset();
    Input::Post([] { Input::Key("Return", true); });
    EXPECT_FALSE(Input::GetKey("Return"));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("Return"));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey("Return"));
    EXPECT_FALSE(Input::GetKeyDown("Return"));
    Input::Reset();
}

} // namespace
