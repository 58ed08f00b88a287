// Wigs meeting each other and the gimmicks in ways a one-wig stage never shows: several held
// wigs, exploding decoys, two wigs reporting to one count-down, and the cause a game ends with.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "src/core/ValueData.h"
#include "src/game/CacheManager.h"
#include "src/game/GameManager.h"
#include "src/game/RidingCounter.h"
#include "src/game/Wig.h"
#include "src/game/WigFragment.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::GameObject;

class FairPlay : public gametest::GameTest {
protected:
    void Load(uint64_t seed = 1) {
        engine::Random::Seed(seed);
        ASSERT_TRUE(runtime->LoadSceneNow("FairPlayFixture"));
        gm = Find<GameManager>();
        counter = Find<RidingCounter>();
        head = runtime->FindGameObject("Head");
        gm->GameStart();
    }
    /// A wig of `n` pieces without bodies, whose contacts the test feeds by hand.
    Wig* MakeWig(int n) {
        GameObject* root = runtime->CreateObject("HandWig");
        root->SetActive(false);
        for (int i = 0; i < n; ++i) runtime->CreateObject("Piece", &root->transform())->AddComponent<WigFragment>();
        Wig* wig = root->AddComponent<Wig>();
        root->SetActive(true);
        return wig;
    }
    /// After every frame, every piece of `wig` reports touching the head.
    void KeepOnHead(Wig* wig) {
        AddHook([this, wig](int64_t) {
            for (const auto& f : wig->WigFragments()) f->HandleContact(head);
        });
    }
    /// A root object of the fixture that starts inactive.
    GameObject* Root(const std::string& name) const {
        for (GameObject* o : runtime->GetActiveScene()->RootObjects()) {
            if (o->Name() == name) return o;
        }
        ADD_FAILURE() << name << " is not in the fixture";
        return nullptr;
    }
    static std::vector<Wig*> NoticedWigs(engine::Runtime& rt) {
        std::vector<Wig*> out;
        for (Wig* w : rt.FindObjectsOfType<Wig>()) {
            if (w->NeedToNotice()) out.push_back(w);
        }
        return out;
    }

    GameManager* gm = nullptr;
    RidingCounter* counter = nullptr;
    GameObject* head = nullptr;
};

// With several wigs held, the one let go is the one the game follows: it is the registered wig
// (carried to the head at a clear) and the one that got the stage's friction.
TEST_F(FairPlay, TheWigLetGoOfIsTheRegisteredOne) {
    // A stage whose friction differs from the template's, so the friction shows who got it.
    runtime->CreateObject("Cache")->AddComponent<CacheManager>()->StageNo = 21;
    ASSERT_NE(ValueData::GetFrictionForStage(21), 0.2f);
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Load(seed);
        Root("Holder")->SetActive(true);
        Frames(2);
        EXPECT_EQ(gm->RegisteredWig(), nullptr) << "seed " << seed << ": no wig is in play while all are held";
        Frames(40);
        const std::vector<Wig*> free = NoticedWigs(*runtime);
        ASSERT_EQ(free.size(), 1u) << "seed " << seed;
        EXPECT_EQ(gm->RegisteredWig(), free.front()) << "seed " << seed;
        auto* collider = free.front()->WigFragments().front()->gameObject()->GetComponent<engine::Collider2D>();
        EXPECT_FLOAT_EQ(collider->SharedMaterial()->Friction(), ValueData::GetFrictionForStage(21)) << "seed " << seed;
    }
}

// The decoys burst in the air before the real wig comes; their debris falling into the bottom
// line is no miss. The real wig still is one.
TEST_F(FairPlay, ExplodedDecoyDebrisDoesNotEndTheGame) {
    Load();
    Root("ExplodeSpawn")->SetActive(true);
    const float lineTop = runtime->FindGameObject("GameOverLine")->transform().Position().y + 0.5f;
    // Where the real wig's lowest piece was when the game ended.
    float realWigLowest = 1e9f;
    AddHook([&](int64_t) {
        if (realWigLowest < 1e9f || Events("game_end").empty()) return;
        for (Wig* w : NoticedWigs(*runtime)) {
            for (const auto& f : w->WigFragments()) {
                if (f) realWigLowest = std::min(realWigLowest, f->transform().Position().y);
            }
        }
    });
    Frames(60 * 7);
    const auto ends = Events("game_end");
    ASSERT_EQ(ends.size(), 1u) << "the real wig falls into the bottom line";
    EXPECT_EQ(ends.front()["cause"], "bottom line");
    EXPECT_LT(realWigLowest, lineTop + 0.5f) << "the game ended before the real wig reached the line";
}

// One wig riding while another is still in the air: the falls of the one in the air must not
// hold the count back, whichever of the two reports first.
TEST_F(FairPlay, OneWigRidingClearsWhileAnotherFalls) {
    for (bool ridingFirst : {true, false}) {
        Load();
        Wig* inAir = nullptr;
        Wig* riding = nullptr;
        if (ridingFirst) {
            riding = MakeWig(10);
            inAir = MakeWig(10);
        } else {
            inAir = MakeWig(10);
            riding = MakeWig(10);
        }
        KeepOnHead(riding);
        Frames(60 * 3 + 10);
        const auto ends = Events("game_end");
        ASSERT_EQ(ends.size(), 1u) << (ridingFirst ? "riding wig first" : "falling wig first");
        EXPECT_TRUE(ends.front()["cleared"].get<bool>());
        gametest::CapturedEvents().clear();
        (void)inAir;
    }
}

// Two wigs in the air drain the short grace of a ride once a frame, not once each.
TEST_F(FairPlay, TwoFallingWigsDrainTheGraceOnce) {
    Load();
    Wig* a = MakeWig(10);
    MakeWig(10);
    bool onHead = true;
    AddHook([&](int64_t) {
        if (!onHead) return;
        for (const auto& f : a->WigFragments()) f->HandleContact(head);
    });
    Frames(60);
    onHead = false;
    Frames(6);  // the pieces' own touch window of 0.04 s, then three or four frames of falls
    EXPECT_TRUE(counter->IsRiding());
}

// The game tells what ended it: a wig that never reached the head fell past it; one that had
// been on the head fell off it.
TEST_F(FairPlay, AMissNamesItsCause) {
    for (bool touchedHead : {false, true}) {
        Load();
        Wig* wig = MakeWig(4);
        if (touchedHead) wig->WigFragments().front()->HandleContact(head);
        Frames(10);
        wig->WigFragments().back()->OnTriggerEnter2D(runtime->FindGameObject("GameOverLine")->GetComponent<engine::Collider2D>());
        const auto ends = Events("game_end");
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_FALSE(ends.front()["cleared"].get<bool>());
        EXPECT_EQ(ends.front()["cause"], touchedHead ? "fallen off" : "bottom line");
        gametest::CapturedEvents().clear();
    }
}

} // namespace
