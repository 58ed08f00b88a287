// Windows and value sliders on a fixture scene: how a window placed closed starts, opens and
// closes (with its delays, and the object it hides), and the slider's clamping, rounding, label
// and notification.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISlider.h"
#include "src/ui/ValueSlider.h"
#include "src/ui/Window.h"
#include "tests/game/scenes/MenuTestSupport.h"

namespace {

// The scene is loaded anew for each test, so windows start in the state they were placed in.
class Windows : public menutest::MenuTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it provides the runtime used on the next line. The
        // one frame afterwards lets the scene's components start before a test looks at them.
        menutest::MenuTest::SetUp();
        ASSERT_TRUE(runtime->LoadSceneNow("WindowFixture"));
        Frames(1);
    }
    float Scale(const std::string& name) const { return Object(name)->transform().LocalScale().x; }
    float Alpha(const std::string& name) const { return On<engine::UIPanel>(name)->Alpha(); }
};

TEST_F(Windows, AClosedScaleWindowStartsOpaqueAtScaleZeroAndOpensInItsTime) {
    Window* window = On<Window>("ClosedScale");
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(Alpha("ClosedScale"), 1.0f);
    // This kind of window is hidden by its size, not its alpha, which is 1 even while closed.
    EXPECT_EQ(Scale("ClosedScale"), 0.0f);

    window->Open();
    EXPECT_TRUE(window->IsOpen());
    Frames(1);  // a tween moves from the frame after it starts
    Frames(4);
    // Four of the nine frames have moved the tween, 0.44 of its time. The wide range leaves room
    // for an easing curve.
    EXPECT_GT(Scale("ClosedScale"), 0.4f);
    EXPECT_LT(Scale("ClosedScale"), 0.9f);
    Frames(5);  // 0.15 s is 9 frames
    EXPECT_FLOAT_EQ(Scale("ClosedScale"), 1.0f);
}

TEST_F(Windows, AClosedFadeWindowStaysTransparentAndClosesAfterItsDelay) {
    Window* window = On<Window>("ClosedFade");
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(Alpha("ClosedFade"), 0.0f);
    EXPECT_EQ(Scale("ClosedFade"), 1.0f);
    window->Open();
    // 32 frames are a little over half a second, enough for the fade to finish.
    Frames(32);
    EXPECT_FLOAT_EQ(Alpha("ClosedFade"), 1.0f);

    window->Close();
    // The flag changes with the call, well before anything is seen to move.
    EXPECT_FALSE(window->IsOpen());
    Frames(15);  // still within the 0.25 s delay
    EXPECT_FLOAT_EQ(Alpha("ClosedFade"), 1.0f);
    Frames(32);
    EXPECT_FLOAT_EQ(Alpha("ClosedFade"), 0.0f);
}

TEST_F(Windows, SoonCloseClosesAtOnceAndStopsARunningTween) {
    Window* window = On<Window>("ClosedScale");
    window->Open();
    // Stops partway through the nine-frame opening, so a tween is running when the window is
    // closed.
    Frames(3);
    window->SoonClose();
    EXPECT_EQ(Scale("ClosedScale"), 0.0f);
    // Longer than the rest of the opening would take. A tween left running would have moved the
    // scale away from zero by now.
    Frames(12);
    EXPECT_EQ(Scale("ClosedScale"), 0.0f);
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(Windows, APanelShownThroughItsWindowOpensAndIsSwitchedOffOnlyOnceClosed) {
    engine::GameObject* shown = Object("Shown");
    Window::Show(shown);
    Window* frame = On<Window>("Frame");
    EXPECT_TRUE(frame->IsOpen());
    Frames(12);
    EXPECT_FLOAT_EQ(Scale("Frame"), 1.0f);

    Window::Hide(shown);
    // Three frames are inside the closing time. Switching the object off here would cut the
    // animation short.
    Frames(3);
    EXPECT_TRUE(shown->ActiveSelf()) << "hidden before the window had closed";
    Frames(10);
    EXPECT_FALSE(shown->ActiveSelf());

    // Shown again, it opens again; shown while it closes, it stays up.
    Window::Show(shown);
    Frames(12);
    EXPECT_FLOAT_EQ(Scale("Frame"), 1.0f);
    Window::Hide(shown);
    Frames(3);
    // Showing it again must cancel the pending switch-off. The 20 frames that follow go past the
    // 13 within which the earlier hide had taken effect.
    Window::Show(shown);
    Frames(20);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale("Frame"), 1.0f);
}

class Sliders : public Windows {
protected:
    ValueSlider* Value() const { return On<ValueSlider>("Slider"); }
    std::string Label() const { return On<engine::UILabel>("Label")->Text(); }
    engine::UISlider* Bar() const { return On<engine::UISlider>("Track"); }
};

TEST_F(Sliders, ValuesAreClampedRoundedHalfToEvenAndShownWithTheirDecimals) {
    struct Case {
        float min, max;
        int decimals;
        float in;
        float stored;
        const char* shown;
    };
    // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 hundredths go to 12 and
    // 37.5 go to 38. For -0.001 the label is the real check, because EXPECT_FLOAT_EQ treats -0 and
    // 0 as equal.
    const Case cases[] = {
        {0, 1, 2, 5.0f, 1.0f, "1.00"},
        {0, 1, 2, -3.0f, 0.0f, "0.00"},
        {0, 1, 2, 0.125f, 0.12f, "0.12"},  // the half goes to the even neighbour
        {0, 1, 2, 0.375f, 0.38f, "0.38"},
        {0, 1, 0, 0.5f, 0.0f, "0"},
        {0, 5000, 1, 1234.56f, 1234.6f, "1,234.6"},  // digit grouping
        {-10, 10, 2, -2.5f, -2.5f, "-2.50"},
        {-1, 1, 2, -0.001f, 0.0f, "0.00"},  // no negative zero
    };
    for (const Case& c : cases) {
        ValueSlider* v = Value();
        // Range and decimals are set before the value, since SetValue clamps and rounds with what
        // is set at that moment. One slider serves all cases.
        v->Min = c.min;
        v->Max = c.max;
        v->Decimal = c.decimals;
        v->SetValue(c.in);
        EXPECT_FLOAT_EQ(v->Value(), c.stored) << c.in;
        EXPECT_EQ(Label(), c.shown) << c.in;
    }
}

TEST_F(Sliders, TheLabelFollowsTheCurrentNumberFormat) {
    engine::NumberFormat german;
    german.decimalSeparator = ",";
    german.groupSeparator = ".";
    engine::NumberFormat::SetCurrent(german);
    // Without a higher maximum the value would be clamped to 1 and no group separator would
    // appear.
    Value()->Max = 5000;
    Value()->SetValue(1234.5f);
    EXPECT_EQ(Label(), "1.234,50");
}

TEST_F(Sliders, SettingMovesTheBarSilentlyAndNotifiesOnlyWhenAsked) {
    EXPECT_EQ(On<engine::UILabel>("Title")->Text(), "Head size");
    int calls = 0;
    float last = -1;
    Value()->OnValueChanged.Add([&](float v) {
        ++calls;
        last = v;
    });
    // 5 is clamped to the maximum of 1, which puts the bar at its end. Without the second argument
    // the listener is not called.
    Value()->SetValue(5.0f);
    EXPECT_FLOAT_EQ(Bar()->Value(), 1.0f);
    EXPECT_EQ(calls, 0);
    Value()->SetValue(0.25f, true);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(last, 0.25f);
    EXPECT_FLOAT_EQ(Bar()->Value(), 0.25f);
}

TEST_F(Sliders, MovingTheBarSetsTheValueAtItsPositionAndNotifies) {
    ValueSlider* v = Value();
    v->Min = 0.3f;
    v->Max = 1.5f;
    int calls = 0;
    v->OnValueChanged.Add([&](float) { ++calls; });
    // Halfway between 0.3 and 1.5 is 0.3 + 0.5 × 1.2 = 0.9.
    Bar()->SetValue(0.5f);  // the bar's own change handlers call the slider
    EXPECT_FLOAT_EQ(v->Value(), 0.9f);
    EXPECT_EQ(Label(), "0.90");
    // Exactly one call: the slider and its bar update each other without a second notification.
    EXPECT_EQ(calls, 1);
}

} // namespace
