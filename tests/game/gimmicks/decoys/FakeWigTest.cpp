// Decoy wigs and wig showers take the hair of the stored head skin.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "src/data/GameDataManager.h"
#include "src/game/WigFragmentObject.h"
#include "src/gimmicks/FakeWig.h"
#include "src/gimmicks/WigShower.h"
#include "tests/game/GameTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Stores a skin number, lets a fixture scene start, and checks that the pieces of a decoy wig and
// the particles of a wig shower carry the sprite paired with that skin. The fixture points the
// preferences at a temporary folder for the length of each case, so stored values stay apart from
// other processes.
class FakeWigTest : public gametest::GameTest, public ::testing::WithParamInterface<std::pair<int, std::string>> {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("wigdrop-fakewig-" + std::to_string(::getpid()));
        fs::create_directories(_dir);
        engine::Prefs::SetFolder(_dir.string());
        // Cases in one process share the same path, so it is the removal in TearDown that gives
        // the next case an empty folder.
        GameTest::SetUp();
    }
    void TearDown() override {
        GameTest::TearDown();
        engine::Prefs::Close();
        engine::Prefs::SetFolder({});
        fs::remove_all(_dir);
    }
    fs::path _dir;
};

TEST_P(FakeWigTest, DecoyAndShowerWearTheHairOfTheStoredSkin) {
    const auto& [skin, hair] = GetParam();
    ASSERT_TRUE(runtime->LoadSceneNow("FakeWigFixture"));
    GameDataManager* data = GameDataManager::Instance();
    ASSERT_NE(data, nullptr);
    data->SavePlayerSkin(skin);  // before the decoy and the shower start
    Frames(2);
    int pieces = 0;
    for (WigFragmentObject* piece : Find<FakeWig>()->gameObject()->GetComponentsInChildren<WigFragmentObject>()) {
        EXPECT_EQ(piece->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true)->Sprite(), hair);
        ++pieces;
    }
    // The count also guards the loop above: with no pieces found, its sprite check would pass
    // without running.
    EXPECT_EQ(pieces, 20);
    EXPECT_EQ(Find<WigShower>()->gameObject()->GetComponent<engine::ParticleEmitter>()->Sprite(), hair);
}

// Skins 0 and 2 wear the second hair, 1 and 3 the first; the template draws the second.
INSTANTIATE_TEST_SUITE_P(Skins, FakeWigTest,
                         ::testing::Values(std::pair<int, std::string>{1, "Hair0"}, std::pair<int, std::string>{0, "Hair1"},
                                           std::pair<int, std::string>{3, "Hair0"}));

} // namespace
