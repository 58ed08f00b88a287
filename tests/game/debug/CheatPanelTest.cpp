// The cheat panel on the real scene "Game" during a run of stage 1, and the frame-rate overlay.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "src/data/GameDataManager.h"
#include "src/debug/FPSTest.h"
#include "src/debug/UICheat.h"
#include "src/game/CacheManager.h"
#include "src/game/GameManager.h"
#include "src/game/GameUIManager.h"
#include "src/game/Player.h"
#include "src/game/Wig.h"
#include "src/game/WigFragment.h"
#include "src/ui/ValueSlider.h"
#include "tests/game/scenes/MenuTestSupport.h"

namespace {

// Runs the real scene "Game" on stage 1 and works the panel through its own buttons and sliders.
// The permission and the open flag of UICheat are static, so they outlast a scene and are put back
// after each test.
class CheatPanel : public menutest::MenuTest {
protected:
    // Permission and stage number are set before the scene loads, so its objects start with both.
    // The frame loop ends as soon as the wig has fragments, and gives up after 240 frames.
    void Open(bool allowed) {
        UICheat::SetAllowed(allowed);
        auto* cache = runtime->CreateObject("Cache")->AddComponent<CacheManager>();
        cache->StageNo = 1;
        ASSERT_TRUE(runtime->LoadSceneNow("Game"));
        // The wig of stage 1 is spawned after a moment and registers.
        for (int i = 0; i < 240 && !(Find<Wig>() && !Find<Wig>()->WigFragments().empty()); ++i) Frames(1);
        ASSERT_NE(Find<Wig>(), nullptr);
    }
    void TearDown() override {
        // A test may end with the panel open, as the skin test does. The same button handler
        // closes it, which also brings the time scale back from 0 to 1. This has to come before
        // the base teardown, while the panel can still be found.
        if (UICheat::IsOpen()) {
            if (UICheat* cheat = Find<UICheat>()) cheat->OnBtnShow();
        }
        UICheat::SetAllowed(false);
        menutest::MenuTest::TearDown();
    }
    // Gives -1 when there is no collider or no shared material, a value that no expected friction
    // here can equal.
    static float FrictionOf(engine::GameObject* object) {
        const auto* c = object->GetComponent<engine::Collider2D>();
        return c && c->SharedMaterial() ? c->SharedMaterial()->Friction() : -1.0f;
    }
    // Takes the first collider under the player that has a material, since others may have none.
    float HeadFriction() const {
        for (auto* c : Find<Player>()->gameObject()->GetComponentsInChildren<engine::Collider2D>()) {
            if (c->SharedMaterial()) return c->SharedMaterial()->Friction();
        }
        return -1.0f;
    }
    // Reads only the first fragment, so the list must not be empty; Open waits for that.
    float WigFriction() const { return FrictionOf(Find<Wig>()->WigFragments().front().Get()->gameObject()); }
    float HeadScale() const { return Find<Player>()->transform().LocalScale().x; }
};

TEST_F(CheatPanel, WithoutCheatsAllowedThePanelIsNotThere) {
    Open(false);
    EXPECT_FALSE(Object("CheatPanel")->ActiveInHierarchy());
    EXPECT_FALSE(Find<GameUIManager>()->UseCheat);
}

TEST_F(CheatPanel, ClosedItIsNearlyInvisibleButItsButtonStillTakesATap) {
    Open(true);
    auto* panel = On<engine::UIPanel>("CheatPanel");
    EXPECT_FLOAT_EQ(panel->Alpha(), UICheat::CLOSED_PANEL_ALPHA);
    EXPECT_FLOAT_EQ(On<engine::UIWidget>("Functions")->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(On<ValueSlider>("HeadFrictionSlider")->Value(), 0.2f);  // stage 1's friction
    EXPECT_FLOAT_EQ(On<ValueSlider>("WigFrictionSlider")->Value(), 0.2f);

    // Touches find the show button; the hidden sliders take none.
    const engine::Vector3 show = Object("ShowButton")->transform().Position();
    // Raycast works in screen coordinates, so the button's UI position is converted first.
    EXPECT_EQ(engine::UICamera::Raycast(engine::UIRoot::UIToScreen({show.x, show.y})), Object("ShowButton"));
    const engine::Vector2 slider = engine::UIRoot::UIToScreen({0.0f, 150.0f});
    EXPECT_NE(engine::UICamera::Raycast(slider), Object("Track"));

    Click("ShowButton");
    EXPECT_TRUE(UICheat::IsOpen());
    EXPECT_FLOAT_EQ(panel->Alpha(), 1.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The label counts from one while the saved skin counts from zero: skin 0 reads "1".
    EXPECT_EQ(On<engine::UILabel>("SkinId")->Text(), "1");
    Click("ShowButton");
    EXPECT_FALSE(UICheat::IsOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// The values are set while the panel is open and two frames pass with nothing changed. The second
// click on the show button applies all three, and the head size is also saved.
TEST_F(CheatPanel, SliderValuesReachTheHeadAndTheWigOnlyOnceThePanelCloses) {
    Open(true);
    const float headScale = HeadScale();
    Click("ShowButton");
    On<ValueSlider>("HeadFrictionSlider")->SetValue(0.9f, true);
    On<ValueSlider>("WigFrictionSlider")->SetValue(0.6f, true);
    On<ValueSlider>("HeadSizeSlider")->SetValue(1.2f, true);
    Frames(2);
    EXPECT_FLOAT_EQ(HeadFriction(), 0.2f);
    EXPECT_FLOAT_EQ(WigFriction(), 0.2f);
    EXPECT_FLOAT_EQ(HeadScale(), headScale);

    Click("ShowButton");
    EXPECT_FLOAT_EQ(HeadFriction(), 0.9f);
    EXPECT_FLOAT_EQ(WigFriction(), 0.6f);
    EXPECT_FLOAT_EQ(HeadScale(), 1.2f);
    EXPECT_FLOAT_EQ(Find<GameDataManager>()->LoadPlayerSize(), 1.2f);
}

TEST_F(CheatPanel, TheSkinButtonCyclesTheSkinAtOnceAndWrapsAfterTheLast) {
    // Stored as text and before the scene loads, so that the panel starts from skin 2 and shows
    // "3".
    engine::Prefs::SetString(GameDataManager::PLAYER_SKIN_KEY, "2");
    Open(true);
    Click("ShowButton");
    EXPECT_EQ(On<engine::UILabel>("SkinId")->Text(), "3");
    // Unlike the sliders, a tap saves and shows the skin while the panel is still open: 2 becomes
    // 3, and the next tap wraps 3 to 0.
    Click("SkinButton");
    EXPECT_EQ(Find<GameDataManager>()->LoadPlayerSkin(), 3);
    EXPECT_EQ(On<engine::UILabel>("SkinId")->Text(), "4");
    Player* player = Find<Player>();
    // Guards the index 3 used below.
    ASSERT_GT(player->Skins.size(), 3u);
    EXPECT_TRUE(player->Skins[3].Get()->ActiveSelf());
    Click("SkinButton");
    EXPECT_EQ(Find<GameDataManager>()->LoadPlayerSkin(), 0);
    EXPECT_EQ(On<engine::UILabel>("SkinId")->Text(), "1");
    EXPECT_TRUE(player->Skins[0].Get()->ActiveSelf());
}

TEST(FrameRateOverlay, ReadsSixtyUntilTwentySamplesAreAveraged) {
    FPSTest fps;
    for (int i = 0; i < 19; ++i) fps.Sample(1.0f / 30.0f);
    EXPECT_EQ(fps.Text(), "FPS : 60.00");
    // The twentieth sample completes the first batch, so the text leaves its starting 60.00 for
    // the average.
    fps.Sample(1.0f / 30.0f);
    EXPECT_EQ(fps.Text(), "FPS : 30.00");
    // A paused frame has no rate; it is not a sample.
    for (int i = 0; i < 19; ++i) fps.Sample(1.0f / 40.0f);
    // Nineteen samples have come since the last average. If this zero counted it would be the
    // twentieth and the text would change here.
    fps.Sample(0.0f);
    EXPECT_EQ(fps.Text(), "FPS : 30.00");
    // Now the batch is full. An exact 40.00 shows that neither the earlier 1/30 s samples nor the
    // zero are mixed in.
    fps.Sample(1.0f / 40.0f);
    EXPECT_EQ(fps.Text(), "FPS : 40.00");
}

} // namespace
