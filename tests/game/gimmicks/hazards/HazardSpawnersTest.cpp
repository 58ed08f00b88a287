// The spawners of ice blocks, exploding decoys and props, and registration on the first touch.
#include <gtest/gtest.h>

#include "src/game/ExplodeWigSpawn.h"
#include "src/game/GameManager.h"
#include "src/game/IceSpawner.h"
#include "src/game/RegisterWigWhenCollision.h"
#include "src/game/VariousSpawner.h"
#include "src/game/Wig.h"
#include "src/game/WigFragment.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/gimmicks/ExplodeWig.h"
#include "src/gimmicks/Ice.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::GameObject;

// Lets each spawner of one shared scene run on the game clock and checks what it drops, when, and
// which wig the GameManager then holds as registered. The scene is loaded afresh for each test,
// but GameStart is left to the test body, because the scatterer is also examined before play
// begins. As the spawners work side by side, tests tell their wigs apart by x position.
class HazardSpawnersTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(runtime->LoadSceneNow("HazardSpawnerFixture"));
        gm = Find<GameManager>();
    }
    GameManager* gm = nullptr;
};

TEST_F(HazardSpawnersTest, IceSpawnerDropsItsCountAndOnlyTheLastBlockHoldsAWig) {
    IceSpawner* spawner = Find<IceSpawner>();
    EXPECT_EQ(spawner->SpawnNum(), 3);
    gm->GameStart();
    std::vector<Ice*> blocks;
    AddHook([&](int64_t) {
        for (Ice* ice : runtime->FindObjectsOfType<Ice>()) {
            // Each block is recorded when first seen, so the indexes used below follow the order
            // of appearance.
            if (std::find(blocks.begin(), blocks.end(), ice) == blocks.end()) blocks.push_back(ice);
        }
    });
    Frames(60 * 4);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(spawner->SpawnNum(), 0);
    EXPECT_FLOAT_EQ(spawner->SpawnDelay(), 0.0f) << "idle after the last block";
    EXPECT_EQ(blocks[0]->FrozenWig(), nullptr);
    EXPECT_EQ(blocks[1]->FrozenWig(), nullptr);
    ASSERT_NE(blocks[2]->FrozenWig(), nullptr);
    EXPECT_TRUE(blocks[2]->FrozenWig()->NeedToNotice()) << "the wig that counts";
}

TEST_F(HazardSpawnersTest, ExplodeSpawnWithCountOneDropsOnlyTheRealWigAfterItsSpan) {
    ExplodeWigSpawn* spawner = runtime->FindGameObject("ExplodeDrops")->GetComponent<ExplodeWigSpawn>();
    EXPECT_FLOAT_EQ(spawner->SpawnDelay(), 0.5f) << "its own pace, not a random first delay";
    gm->GameStart();
    auto wigsNear = [this] {
        int n = 0;
        // The band from 150 to 250 keeps out wigs of the other spawners; each comparison adds 0 or
        // 1 to the count.
        for (Wig* w : runtime->FindObjectsOfType<Wig>()) n += w->transform().Position().x > 150.0f && w->transform().Position().x < 250.0f;
        return n;
    };
    // At 60 frames a second this is 0.45 s, just short of the 0.5 s delay; the next six frames
    // lead to 0.55 s, just past it.
    Frames(27);
    EXPECT_EQ(wigsNear(), 0);
    Frames(6);
    EXPECT_EQ(wigsNear(), 1);
    EXPECT_EQ(spawner->SpawnNum(), 0);
    Frames(120);
    EXPECT_EQ(wigsNear(), 1) << "nothing after the real wig";
}

TEST_F(HazardSpawnersTest, ExplodeSpawnSendsItsDecoysAtItsPaceThenTheRealWig) {
    gm->GameStart();
    std::vector<Wig*> wigs;
    AddHook([&](int64_t) {
        for (Wig* w : runtime->FindObjectsOfType<Wig>()) {
            if (w->transform().Position().x > 550.0f && std::find(wigs.begin(), wigs.end(), w) == wigs.end()) wigs.push_back(w);
        }
    });
    // 100 frames are about 1.67 s, enough for the third drop at 1.5 s but not for the second decoy
    // to burst.
    Frames(100);
    ASSERT_EQ(wigs.size(), 3u) << "at 0.5, 1 and 1.5 s";
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NE(wigs[i]->gameObject()->GetComponent<ExplodeWig>(), nullptr);
        EXPECT_FALSE(wigs[i]->NeedToNotice());
        EXPECT_NE(gm->RegisteredWig(), wigs[i]) << "a decoy never registers";
    }
    EXPECT_EQ(wigs[2]->gameObject()->GetComponent<ExplodeWig>(), nullptr);
    EXPECT_TRUE(wigs[2]->NeedToNotice());
    // The second decoy came at 1 s and bursts 0.7 s later, so about 0.03 s of its life is left
    // here. The first, from 0.5 s, is already past its end, which is why only this one is checked.
    EXPECT_GT(wigs[1]->gameObject()->GetComponent<ExplodeWig>()->LifeTime(), 0.0f);
    Frames(60);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_LE(wigs[i]->gameObject()->GetComponent<ExplodeWig>()->LifeTime(), 0.0f) << "burst 0.7 s after it came";
    }
}

TEST_F(HazardSpawnersTest, AWigFromATouchFirstSpawnerRegistersOnItsFirstTouchOnly) {
    gm->GameStart();
    Frames(3);
    Wig* wig = nullptr;
    for (Wig* w : runtime->FindObjectsOfType<Wig>()) {
        // Three frames are 0.05 s, before the spawner beyond x 550 drops its first wig at 0.5 s,
        // so this open-ended test cannot pick one of those.
        if (w->transform().Position().x > 250.0f) wig = w;
    }
    ASSERT_NE(wig, nullptr);
    auto* reg = wig->gameObject()->GetComponent<RegisterWigWhenCollision>();
    ASSERT_NE(reg, nullptr);
    EXPECT_FALSE(reg->Executed());
    EXPECT_NE(gm->RegisteredWig(), wig) << "not before it touches the head";
    GameObject* head = runtime->FindGameObject("Head");
    // The contact is handed straight to a fragment, so no physics is needed to bring wig and head
    // together.
    wig->WigFragments()[5]->HandleContact(head);
    EXPECT_EQ(gm->RegisteredWig(), wig);
    EXPECT_TRUE(reg->Executed());
    // A later touch by another wig's spawn does not move the registration back.
    Wig* other = runtime->Instantiate("Prefab/GameObject/Wig")->GetComponent<Wig>();
    other->transform().SetPosition({500.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(gm->RegisteredWig(), other) << "an ordinary wig registers when it starts";
    // A different fragment is used this time, which shows that the single registration holds for
    // the whole wig and not for each fragment.
    wig->WigFragments()[6]->HandleContact(head);
    EXPECT_EQ(gm->RegisteredWig(), other) << "the first wig does not register a second time";
}

TEST_F(HazardSpawnersTest, ScattererThrowsWithoutAGameAndIsHeardOnEveryOtherThrowInPlay) {
    VariousSpawner* scatter = Find<VariousSpawner>();
    EXPECT_FALSE(scatter->transform().GetChild(0)->gameObject()->ActiveSelf()) << "the children are the hidden templates";
    engine::Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_EQ(scatter->SpawnNum(), 0) << "stands still at time scale 0";
    engine::Time::SetTimeScale(1.0f);
    Frames(60);
    // This spawner's number rises with its throws, while those of the ice and decoy spawners run
    // down to 0.
    const int before = scatter->SpawnNum();
    EXPECT_GE(before, 1) << "throws before the game starts";
    int heardBefore = 0;
    for (const auto& e : Events("sound")) heardBefore += e.value("name", "") == "SE_Fall";
    EXPECT_EQ(heardBefore, 0);
    gm->GameStart();
    Frames(60);
    const int during = scatter->SpawnNum() - before;
    int heard = 0;
    for (const auto& e : Events("sound")) heard += e.value("name", "") == "SE_Fall";
    EXPECT_GE(during, 3);
    // Five throws may be heard two or three times, depending on whether the first one in play is a
    // silent one, hence the tolerance of 1.
    EXPECT_NEAR(heard, during / 2, 1);
    // Each copy lives two seconds: at a throw every 0.25 s, no more than nine are about.
    Frames(180);
    int copies = 0;
    // rfind with position 0 matches only at the start of the name, so this counts bodies whose
    // name begins with "Can". The three seconds before it outlast a copy's two, so the earliest
    // throws are gone by now.
    for (engine::Rigidbody2D* b : runtime->FindObjectsOfType<engine::Rigidbody2D>()) copies += b->gameObject()->Name().rfind("Can", 0) == 0;
    EXPECT_GT(copies, 0);
    EXPECT_LE(copies, 9);
}

} // namespace
