/*
 * Feeds pointers, keys and SDL events into the input state and checks what a game would read from
 * it frame by frame. BeginFrame marks the frame boundary: it ages the phases, clears the movement
 * and the one-frame flags, and lets events held back from the last frame come through. Some tests
 * call Input directly; others go through the platform's HandleEvent, which turns SDL's fingers,
 * mouse and window events into the same calls. The last test follows focus and minimising into the
 * application's pause.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "../render/RenderTestSupport.h"
#include "engine/app/App.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    // The input state is static and shared by the whole process, so it is reset before and after
    // each test. The 960 height matters to the expected positions: y is flipped against it.
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(540, 960);
    }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, TouchGoesThroughItsPhasesWithPositionsYUp) {
    Input::BeginFrame();
    Input::PointerDown(0, {100, 900});  // window pixels, y down
    // Window y 900 becomes 960 - 900 = 60. Pointer 0 also counts as the left mouse button, so the
    // touch and the mouse must agree.
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, (Vector2{100, 60}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Vector3{100, 60, 0}));

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::PointerMove(0, {105, 890});
    // The delta runs from the frame's starting place, not from the previous move: x 100 to 110
    // gives 10, and window y 900 to 880 gives 20 upwards.
    Input::PointerMove(0, {110, 880});
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, (Vector2{10, 20})) << "moves within a frame add up";

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
    // A lifted touch stays in the list as Ended for the rest of this frame, so the game can see it
    // go; the next BeginFrame removes it.
    Input::PointerUp(0, {110, 880});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// Both events arrive before the game looks. Reporting only the last would hide the press, so the
// end is held over to the next frame, together with its position.
TEST_F(InputTest, ATapWithinOneFrameIsSeenAsBeganThenEnded) {
    Input::BeginFrame();
    Input::PointerDown(3, {10, 10});
    Input::PointerUp(3, {12, 10});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{12, 950}));
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// A pointer id can be used again within a frame. The old touch must finish before the new one
// starts, or the game would see a drag from 150 to 400.
TEST_F(InputTest, ALiftAndANewPressInOneFrameAreTwoTouchesNotAJump) {
    Input::BeginFrame();
    Input::PointerDown(0, {100, 900});
    Input::BeginFrame();
    Input::PointerMove(0, {150, 900});
    Input::BeginFrame();
    Input::PointerUp(0, {150, 900});
    Input::PointerDown(0, {400, 900});
    Input::PointerMove(0, {410, 900});  // the new touch's moves before it is seen
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "the lift is seen first";
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{150, 60}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The waiting touch begins where its own early move left it, at 410 and not 400, and with no
    // delta, since the game never saw it anywhere else.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{410, 60}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // Lifted, tapped elsewhere and lifted again, all in one frame: an end, then a whole tap.
    Input::PointerUp(0, {410, 900});
    // Three things wait their turn here and come out one per frame: the end at 410, the start at
    // 20, the end at 25. The lift at 25 must not move the start.
    Input::PointerDown(0, {20, 900});
    Input::PointerUp(0, {25, 900});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{20, 60}));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{25, 60}));
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, OutOfRangeTouchIsReported) {
    rendertest::LogCapture log;
    Input::BeginFrame();
    // No touch is down, so index 2 is out of range: the call returns a default touch and logs one
    // message that names the index.
    const Touch t = Input::GetTouch(2);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(log.Count("GetTouch(2)"), 1);
}

// Key names are matched without regard to case: pressed as "Escape", found as "escape".
TEST_F(InputTest, KeysAreHeldUntilReleasedAndDownForOneFrame) {
    Input::BeginFrame();
    Input::Key("Escape", true);
    EXPECT_TRUE(Input::GetKey("escape"));
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    Input::BeginFrame();
    // A second press without a release between leaves the key held but does not raise the down
    // flag again.
    Input::Key("Escape", true);  // key repeat
    EXPECT_TRUE(Input::GetKey("Escape"));
    EXPECT_FALSE(Input::GetKeyDown("Escape"));
    Input::Key("Escape", false);
    EXPECT_FALSE(Input::GetKey("Escape"));
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL's finger ids can be any number, so they are mapped to small ids counted from 1, which leaves
// 0 to the mouse.
TEST_F(InputTest, TouchScreenFingersGetIdsFromOneAndWindowPixels) {
    rendertest::RenderWorld w;
    Platform& p = *w.platform;
    Input::BeginFrame();
    p.HandleEvent(Finger(SDL_FINGERDOWN, 901, 0.5f, 0.25f));
    p.HandleEvent(Finger(SDL_FINGERDOWN, 902, 0.1f, 0.9f));
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    // 0.5 of 540 is 270; 0.25 of 960 is 240 from the top, which is 720 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{270, 720}));
    EXPECT_FALSE(Input::GetMouseButton(0)) << "touches are not the mouse";
    Input::BeginFrame();
    p.HandleEvent(Finger(SDL_FINGERMOTION, 902, 0.2f, 0.9f));
    p.HandleEvent(Finger(SDL_FINGERUP, 901, 0.5f, 0.25f));
    // Looked up by id, because an index into the touch list may shift when another finger goes.
    ASSERT_NE(Input::FindTouch(2), nullptr);
    EXPECT_EQ(Input::FindTouch(2)->phase, TouchPhase::Moved);
    // 0.1 of 540 is 54, compared with a tolerance because 0.2 and 0.1 are not exact as floats.
    EXPECT_NEAR(Input::FindTouch(2)->deltaPosition.x, 54.0f, 1e-3f);
    Input::BeginFrame();
    p.HandleEvent(Finger(SDL_FINGERDOWN, 903, 0.5f, 0.5f));
    ASSERT_NE(Input::FindTouch(1), nullptr) << "a lifted finger's id is used again";
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Began);
}

// SDL_Event is a union, so only the member that fits the type may be filled; motion and button
// events keep their positions in different ones.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// A click is the first thing the window hears (no motion before it): the touch begins where the
// press says, not where the mouse was last seen, and the motion that follows drags it from there.
TEST_F(InputTest, APressWithNoMotionBeforeItBeginsAtItsOwnPlace) {
    rendertest::RenderWorld w;
    Platform& p = *w.platform;
    Input::BeginFrame();
    p.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 200, 700));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{200, 260}));
    EXPECT_EQ(Input::MousePosition(), (Vector3{200, 260, 0}));
    Input::BeginFrame();
    p.HandleEvent(Mouse(SDL_MOUSEMOTION, 240, 700));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{40, 0}));
    Input::BeginFrame();
    p.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 250, 700));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{250, 260}));
}

// Notes each pause call, so the test can check how many came as well as the final state.
class PauseProbe : public Component {
public:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

TEST_F(InputTest, FocusAndMinimisePauseTheApplicationOnce) {
    rendertest::RenderWorld w;
    auto* probe = w.Object("probe", {})->AddComponent<PauseProbe>();
    Platform& p = *w.platform;
    // If the sound were paused from the start, the check after the focus loss would prove nothing.
    ASSERT_FALSE(AudioDevice::Paused());  // (opening the device does this in a real run)
    Input::BeginFrame();
    Input::PointerDown(0, {10, 10});
    Input::Key("Space", true);
    Input::BeginFrame();
    p.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "a held touch ends: its release would never arrive";
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_TRUE(AudioDevice::Paused()) << "the music and the loops stop with the game";
    // Losing the focus and being minimised are two separate reasons to pause. The second adds no
    // new call, and the pause ends only when both are gone, so these four events give the probe
    // one true and one false.
    p.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(p.ApplicationPaused());
    p.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(p.ApplicationPaused()) << "still without focus";
    p.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(p.ApplicationPaused());
    EXPECT_FALSE(AudioDevice::Paused());
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));

    // Switched off, focus comes and goes without a pause; minimising still pauses.
    p.SetPauseOnFocusLoss(false);
    // With the switch off the focus loss is still remembered, though it does not pause. That is
    // why turning the switch on again further down pauses at once, with no new window event.
    p.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(p.ApplicationPaused());
    p.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(p.ApplicationPaused());
    p.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(p.ApplicationPaused());
    // Switched on again while the window is in the back: that is a pause now.
    p.SetPauseOnFocusLoss(true);
    EXPECT_TRUE(p.ApplicationPaused());
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false, true, false, true}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Quitting is only a request the application can ask about; the event itself ends nothing
    // here.
    p.HandleEvent(quit);
    EXPECT_TRUE(App::QuitRequested());
}

} // namespace
