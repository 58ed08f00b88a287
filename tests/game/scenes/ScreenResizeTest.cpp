// A desktop window resized while the title or a stage is on: the real scenes lay out again as a
// fresh start at the new size would, and the run goes on where it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "src/game/CacheManager.h"
#include "src/game/GameManager.h"
#include "src/scenes/TitleManager.h"
#include "tests/game/scenes/MenuTestSupport.h"

namespace {

// Resizes the screen under a running title or stage, reads back where the named objects lie, and
// compares that with the same scene loaded afresh at the new size. The resized layout must be read
// before the reload, which replaces the objects. The screen size is global, so TearDown puts 540 x
// 960 back for whatever test comes next.
class ScreenResize : public menutest::MenuTest {
protected:
    void TearDown() override {
        engine::Screen::SetSize(540, 960);
        menutest::MenuTest::TearDown();
    }
    /// Local position and scale of each named object.
    std::vector<float> Layout(const std::vector<std::string>& names) const {
        std::vector<float> out;
        for (const std::string& name : names) {
            const engine::GameObject* o = Object(name);
            EXPECT_NE(o, nullptr) << name;
            // A missing object is reported and adds no values, so the list comes out shorter than
            // four per name.
            if (!o) continue;
            const engine::Vector3 p = o->transform().LocalPosition(), s = o->transform().LocalScale();
            out.insert(out.end(), {p.x, p.y, s.x, s.y});
        }
        return out;
    }
    // Values run x, y, scale x, scale y for each name, so value 5 is the second object's y.
    void ExpectSameLayout(const std::vector<float>& resized, const std::vector<float>& fresh, const std::string& size) {
        ASSERT_EQ(resized.size(), fresh.size());
        for (size_t i = 0; i < fresh.size(); ++i) EXPECT_NEAR(resized[i], fresh[i], 1e-4f) << size << " value " << i;
    }
};

TEST_F(ScreenResize, TheTitleLaysOutAgainAndKeepsItsState) {
    const std::vector<std::string> names{"StartButton", "BaldMen", "Row"};
    engine::Screen::SetSize(1080, 1920);
    ASSERT_TRUE(runtime->LoadSceneNow("Title"));
    Frames(2);
    TitleManager* title = Find<TitleManager>();
    ASSERT_NE(title, nullptr);
    const std::vector<float> before = Layout(names);
    // The list ends with the starting size, which lets the last check compare with `before`.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{768, 1024}, {1080, 2340}, {1080, 1920}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        engine::Screen::SetSize(w, h);
        Frames(1);
        const std::vector<float> resized = Layout(names);
        // Must come before the reload, as only the resize has to keep the same manager.
        EXPECT_EQ(Find<TitleManager>(), title) << "the same title, not a new one";
        ASSERT_TRUE(runtime->LoadSceneNow("Title"));
        Frames(2);
        ExpectSameLayout(resized, Layout(names), size);
        // The reload made a new manager, so the next round needs its pointer.
        title = Find<TitleManager>();
    }
    EXPECT_EQ(Layout(names), before) << "back at the first size, back at the first layout";
}

TEST_F(ScreenResize, AStageLaysOutAgainAndPlayGoesOn) {
    const std::vector<std::string> names{"StageLabel", "StageTitle", "PauseButton", "Counter"};
    engine::Screen::SetSize(1080, 1920);
    // Made before "Game" loads, so that the stage number is already there when the scene looks for
    // it.
    runtime->CreateObject("CacheManager")->AddComponent<CacheManager>()->StageNo = 1;
    ASSERT_TRUE(runtime->LoadSceneNow("Game"));
    Frames(30);
    GameManager* game = Find<GameManager>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->IsPlayingGame());
    engine::Screen::SetSize(768, 1024);
    // One frame is all the scene gets to lay itself out again.
    Frames(1);
    const std::vector<float> resized = Layout(names);
    EXPECT_EQ(Find<GameManager>(), game);
    EXPECT_TRUE(game->IsPlayingGame()) << "a resize neither ends nor pauses the game";
    ASSERT_TRUE(runtime->LoadSceneNow("Game"));
    Frames(2);
    ExpectSameLayout(resized, Layout(names), "768x1024");
}

} // namespace
