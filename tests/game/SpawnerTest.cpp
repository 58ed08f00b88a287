/*
 * Checks when wig spawners fire and what they produce, using a scene with three differently
 * configured spawners. Every spawn is recorded with the spawner it came from, and the test counts
 * these records as it moves the game from waiting through play and pause to play again. The
 * listeners must be attached before the first frame runs, or early spawns would go unseen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "src/game/GameManager.h"
#include "src/game/Wig.h"
#include "src/game/WigSpawner.h"
#include "tests/game/GameTestSupport.h"

namespace {

class SpawnerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(runtime->LoadSceneNow("SpawnerFixture"));
        gm = Find<GameManager>();
        for (WigSpawner* s : runtime->FindObjectsOfType<WigSpawner>()) {
            if (s->gameObject()->Name() == "Default") def = s;
            if (s->gameObject()->Name() == "Zero") zero = s;
            if (s->gameObject()->Name() == "Loop") loop = s;
        }
        // Each listener captures its own spawner, so the shared list still tells the sources
        // apart.
        for (WigSpawner* s : {def, zero, loop}) {
            s->OnSpawn.AddPermanent([this, s](Wig* w) { spawned.push_back({s, w}); });
        }
    }
    int SpawnedBy(WigSpawner* s) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& [from, w] : spawned) n += from == s;
        return n;
    }
    GameManager* gm = nullptr;
    WigSpawner* def = nullptr;
    WigSpawner* zero = nullptr;
    WigSpawner* loop = nullptr;
    std::vector<std::pair<WigSpawner*, Wig*>> spawned;
};

TEST_F(SpawnerTest, TimersRunOnlyDuringPlay) {
    const float delay = def->SpawnDelay();
    EXPECT_GE(delay, 3.0f);
    EXPECT_LE(delay, 5.0f);
    EXPECT_FLOAT_EQ(zero->SpawnDelay(), -1.0f) << "a zero draw still fires";
    Frames(120);
    EXPECT_TRUE(spawned.empty()) << "nothing before the game starts";
    gm->GameStart();
    Frames(1);
    EXPECT_EQ(SpawnedBy(zero), 1) << "in the first frame of play";
    gm->Pause();
    // Ten seconds, twice the longest default delay, so a timer still running during the pause
    // would certainly show up.
    Frames(600);
    EXPECT_EQ(SpawnedBy(def), 0);
    EXPECT_EQ(SpawnedBy(loop), 0);
    gm->Resume();
    // The loop fires once a second of play; the default one once, 3 to 5 s in.
    Frames(60 * 6);
    // Six seconds of play exceed the longest delay of 5 s, so the default spawner must have fired,
    // and exactly once.
    EXPECT_EQ(SpawnedBy(def), 1);
    EXPECT_EQ(SpawnedBy(zero), 1);
    EXPECT_NEAR(SpawnedBy(loop), 6, 1);
    for (const auto& [from, w] : spawned) {
        EXPECT_FLOAT_EQ(w->transform().LocalScale().x, 0.7f);
        EXPECT_EQ(w->NeedToNotice(), from != loop) << "the loop spawner's wigs are decoys";
    }
    // A spawn point from the list is an offset from the spawner.
    for (const auto& [from, w] : spawned) {
        if (from == loop) {
            EXPECT_FLOAT_EQ(w->transform().Position().x, 2.5f);
        }
    }
}

} // namespace
