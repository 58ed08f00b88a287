// The vibration setting gates every tap; the wig's vibration is rate-limited.
#include "engine/core/Time.h"
#include "src/audio/CustomVibration.h"
#include "src/audio/WigVibration.h"
#include "src/native/CommonNativeManager.h"
#include "tests/game/native/NativeTestSupport.h"

using namespace nativetest;

namespace {
class Haptic : public NativeWorld {
protected:
    void SetUp() override {
        NativeWorld::SetUp();
        Add<CommonNativeManager>("Services");
        vibration = Add<WigVibration>("RidingCounter");
        Calls().clear();
    }
    int Taps() const {
        int n = 0;
        for (const auto& c : Calls()) n += c == Call("vibrateSuperLight") ? 1 : 0;
        EXPECT_EQ(static_cast<size_t>(n), Calls().size()) << "only taps are expected";
        return n;
    }
    WigVibration* vibration = nullptr;
};
} // namespace

TEST_F(Haptic, EveryKindIsOneTapOnlyWhileTheSettingIsOn) {
    const EVibrationType kinds[] = {EVibrationType::VibrateSuperLight_Peek, EVibrationType::VibrateLight_Pop,
                                    EVibrationType::VibrateLightLong_Cancelled, EVibrationType::Success,
                                    EVibrationType::Failed};
    for (auto kind : kinds) CustomVibration::Do(kind, true);
    CustomVibration::Vibrate();
    EXPECT_EQ(Taps(), 0);
    EXPECT_TRUE(EventsOf("vibrate").empty());
    settings->SaveIsHaptic(true);  // read at each call: no restart needed
    for (auto kind : kinds) CustomVibration::Do(kind);
    EXPECT_EQ(Taps(), 5);
    CustomVibration::Vibrate();  // the standard vibration does not go through the native object
    EXPECT_EQ(Taps(), 5);
    ASSERT_EQ(EventsOf("vibrate").size(), 1u);
    EXPECT_EQ(EventsOf("vibrate")[0]["source"], "Vibrate");
}

TEST_F(Haptic, DoVibrateResetsTheTimerEvenWhenTheSettingBlocksIt) {
    vibration->SetInterval(0.1f);
    Frames(1);  // starts the component
    Frames(10);
    EXPECT_GT(vibration->Timer(), 0.1f);
    vibration->DoVibrate();
    EXPECT_EQ(vibration->Timer(), 0.0f);
    EXPECT_EQ(Taps(), 0);
}

TEST_F(Haptic, LongVibrateTapsAtMostOncePerInterval) {
    settings->SaveIsHaptic(true);
    struct Case {
        float interval;
        int expectedTaps;
    };
    // 0.5 s at 60 frames a second: a tiny interval taps every frame but the first (the timer
    // starts at 0); 0.1 s taps every sixth frame.
    for (const Case& c : {Case{0.001f, 29}, Case{0.1f, 4}, Case{1.0f, 0}}) {
        vibration->SetInterval(c.interval);
        Frames(1);
        vibration->DoVibrate();  // start from a fresh timer
        Frames(60);              // let any earlier routine end
        vibration->DoVibrate();
        Calls().clear();
        vibration->LongVibrate(0.5f);
        Frames(60);
        EXPECT_EQ(Taps(), c.expectedTaps) << "interval " << c.interval;
    }
}

TEST_F(Haptic, OverlappingLongVibrationsShareTheInterval) {
    settings->SaveIsHaptic(true);
    vibration->SetInterval(0.1f);
    Frames(1);
    auto run = [this](int routines) {
        Frames(60);
        vibration->DoVibrate();  // the timer is past the interval: this resets it
        Calls().clear();
        for (int i = 0; i < routines; ++i) vibration->LongVibrate(0.5f);
        Frames(60);
        return Taps();
    };
    const int alone = run(1);
    EXPECT_EQ(alone, 4);
    EXPECT_EQ(run(3), alone);
}

TEST_F(Haptic, ZeroDurationTapsNothingAndTheRoutineEndsWithItsObject) {
    settings->SaveIsHaptic(true);
    vibration->SetInterval(0.0f);
    Frames(1);
    vibration->LongVibrate(0.0f);
    Frames(5);
    EXPECT_EQ(Taps(), 0);
    vibration->LongVibrate(10.0f);
    Frames(3);
    vibration->gameObject()->SetActive(false);
    Calls().clear();
    Frames(10);
    EXPECT_EQ(Taps(), 0);
}
