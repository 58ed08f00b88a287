// Texts that keep their visual size whatever their font size, and the busy indicator.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/native/ActivitySpinner.h"
#include "engine/render/TextMesh.h"
#include "src/ui/ActivityIndicator.h"
#include "src/ui/FontScalable.h"
#include "tests/game/GameTestSupport.h"

namespace {

// Checks two small components by the state they leave behind. FontScalable is read through its
// object's local scale after a frame, ActivityIndicator through the static ActivitySpinner and the
// recorded spinner events. The spinner outlives a single test, so TearDown stops it before the
// base fixture goes.
class FontAndIndicator : public gametest::GameTest {
protected:
    void TearDown() override {
        engine::ActivitySpinner::Stop();
        gametest::GameTest::TearDown();
    }
};

TEST_F(FontAndIndicator, ATextIsScaledAgainstItsFontSize) {
    engine::GameObject* object = runtime->CreateObject("Text");
    auto* text = object->AddComponent<engine::TextMesh>();
    auto* scalable = object->AddComponent<FontScalable>();
    text->SetFontSize(64);
    Frames(1);
    // The scale is 12.8 * fontScale / font size: 12.8 / 64 = 0.2 here, and 12.8 * 2 / 128 = 0.2
    // for the larger font below.
    EXPECT_FLOAT_EQ(object->transform().LocalScale().x, 0.2f);
    EXPECT_FLOAT_EQ(object->transform().LocalScale().z, 0.2f);
    // A larger font for sharpness stays the same size on screen; 0 means the font's own 12.
    text->SetFontSize(128);
    scalable->fontScale = 2.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(object->transform().LocalScale().y, 0.2f);
    text->SetFontSize(0);
    scalable->fontScale = 1.0f;
    Frames(1);
    EXPECT_NEAR(object->transform().LocalScale().x, 12.8f / 12.0f, 1e-6f);
}

TEST_F(FontAndIndicator, TheIndicatorStartsAndStopsThePlatformSpinner) {
    auto* indicator = runtime->CreateObject("Busy")->AddComponent<ActivityIndicator>();
    EXPECT_FALSE(engine::ActivitySpinner::IsSpinning());
    indicator->Show();
    Frames(1);
    EXPECT_TRUE(engine::ActivitySpinner::IsSpinning());
    ActivityIndicator::Hide();
    EXPECT_FALSE(engine::ActivitySpinner::IsSpinning());
    const auto events = Events("spinner");
    // Show and Hide record one event apiece, with no repeat from the frame in between.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["shown"], true);
    EXPECT_EQ(events[1]["shown"], false);
}

} // namespace
