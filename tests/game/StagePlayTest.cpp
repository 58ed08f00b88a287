// In-process runs of the real scenes "Game" and "Stage1": what the game clock holds while the
// game is paused.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/ui/GraphicsUIBackend.h"
#include "engine/ui/UILabel.h"
#include "src/game/AutoPlayer.h"
#include "src/game/CacheManager.h"
#include "src/game/GameHelp.h"
#include "src/game/GameManager.h"
#include "src/game/Player.h"
#include "src/game/RidingCounter.h"
#include "src/game/Wig.h"
#include "src/game/WigFragment.h"
#include "src/game/WigSpawner.h"
#include "tests/game/GameTestSupport.h"

namespace {

// Leaves each test with stage 1 already in play, and with gm and head pointing at the live scene's
// own objects. A fatal assertion in SetUp keeps the test body from running, so the tests use both
// pointers without checking them.
class StagePlay : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The stage number has to be set before the load: a CacheManager made earlier wins over
        // the scene's copy, as the GameScene test below checks.
        runtime->CreateObject("CacheManager")->AddComponent<CacheManager>()->StageNo = 1;
        ASSERT_TRUE(runtime->LoadSceneNow("Game"));
        Frames(2);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->IsPlayingGame());
        head = gm->RegisteredPlayer();
        ASSERT_NE(head, nullptr);
    }
    // Looks before it steps, so a wig that is already registered costs no frames. Returns null if
    // none comes within maxFrames, which callers must check.
    Wig* WaitForWig(int maxFrames) {
        for (int i = 0; i < maxFrames && !gm->RegisteredWig(); ++i) Frames(1);
        return gm->RegisteredWig();
    }
    std::vector<engine::Vector3> PiecePositions(Wig* wig) const {
        std::vector<engine::Vector3> out;
        for (const auto& f : wig->WigFragments()) out.push_back(f->transform().Position());
        return out;
    }
    /// Keeps the head under the wig's pieces, as a test stand-in for a player.
    void FollowWig(Wig* wig) {
        // Takes the mean x of the pieces: pieces at 1, 2 and 6 put the head at 3. Only x changes,
        // and the wig must have at least one piece or the mean divides by zero. The wig keeps
        // moving, so callers repeat this before each frame.
        float x = 0.0f;
        for (const auto& f : wig->WigFragments()) x += f->transform().Position().x;
        x /= static_cast<float>(wig->WigFragments().size());
        auto p = head->transform().Position();
        head->transform().SetPosition({x, p.y, p.z});
    }

    GameManager* gm = nullptr;
    Player* head = nullptr;
};

TEST_F(StagePlay, PauseHoldsTheSpawnerBeforeTheWigComes) {
    auto* spawner = runtime->FindObjectOfType<WigSpawner>();
    ASSERT_NE(spawner, nullptr);
    const float delay = spawner->SpawnDelay();
    // With no delay left there would be nothing for the pause to hold, and the test would prove
    // nothing.
    ASSERT_GT(delay, 0.0f);
    gm->Pause();
    // Longer than the 180 frames within which the next test expects a wig, so a spawner that
    // ignored the pause would have dropped one by now.
    Frames(240);
    EXPECT_FLOAT_EQ(spawner->SpawnDelay(), delay);
    EXPECT_EQ(runtime->FindObjectOfType<Wig>(), nullptr);
    gm->Resume();
    // The cast drops the fraction, and the three spare frames make up for it: a delay of 1.23 s
    // gives 73 + 3 = 76 frames.
    EXPECT_NE(WaitForWig(static_cast<int>(delay * 60.0f) + 3), nullptr);
}

TEST_F(StagePlay, PauseHoldsTheWigAndTheCounter) {
    Wig* wig = WaitForWig(180);
    ASSERT_NE(wig, nullptr);
    RidingCounter* counter = runtime->FindObjectOfType<RidingCounter>();
    // Ride until the count has run for a while (a landing may bounce once and start it again).
    for (int i = 0; i < 600 && !(counter->IsRiding() && counter->CountFloat() < 2.5f); ++i) {
        FollowWig(wig);
        Frames(1);
    }
    // The loop also ends when its 600 frames run out, so both conditions are checked again before
    // the pause is judged.
    ASSERT_TRUE(counter->IsRiding());
    ASSERT_LT(counter->CountFloat(), 2.5f);
    gm->Pause();
    // Both readings are taken after Pause with no frame in between, so any later difference arose
    // while paused.
    const auto positions = PiecePositions(wig);
    const float count = counter->CountFloat();
    Frames(240);
    EXPECT_EQ(PiecePositions(wig), positions);
    EXPECT_FLOAT_EQ(counter->CountFloat(), count);
    // The 240 frames are 4 s, more than the 2.5 s at most left on the count, so a count that ran
    // on would have reached zero.
    EXPECT_TRUE(Events("game_end").empty());
    gm->Resume();
    // The head must keep following after the resume, or the wig could slide off and the count
    // would no longer show that the clock runs.
    for (int i = 0; i < 5; ++i) {
        FollowWig(wig);
        Frames(1);
    }
    EXPECT_LT(counter->CountFloat(), count);
}

// Builds its own runtime because the StagePlay fixture insists on a game in play, while here the
// help must hold it back. The flag is set before the scene loads.
TEST(StageHelp, FromTheStageSelectTheHelpHoldsTheGameUntilATouchIsReleased) {
    engine::Runtime runtime({WIGDROP_TEST_DIR "/../content"});
    auto* cache = runtime.CreateObject("CacheManager")->AddComponent<CacheManager>();
    cache->NeetToShowHelp = true;
    ASSERT_TRUE(runtime.LoadSceneNow("Game"));
    for (int i = 0; i < 30; ++i) runtime.Step(1.0f / 60.0f);
    GameManager* gm = GameManager::Instance();
    EXPECT_FALSE(gm->IsPlayingGame());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    GameHelp* help = runtime.FindObjectOfType<GameHelp>();
    ASSERT_NE(help, nullptr);
    help->OnPress(true);
    EXPECT_FALSE(gm->IsPlayingGame()) << "a press alone does not start";
    help->OnPress(false);
    EXPECT_TRUE(gm->IsPlayingGame());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // It fades out (0.15 s); a touch while it goes starts nothing again (here: a paused game
    // stays paused).
    EXPECT_TRUE(help->gameObject()->ActiveSelf());
    gm->Pause();
    // A release is what started the game above, so it is the call that would wake the paused game
    // if the fading help still listened.
    help->OnPress(false);
    EXPECT_FALSE(gm->IsPlayingGame());
    gm->Resume();
    // Twelve frames are 0.2 s, just past the fade.
    for (int i = 0; i < 12; ++i) runtime.Step(1.0f / 60.0f);
    EXPECT_FALSE(help->gameObject()->ActiveSelf());
}

TEST(StageHelp, TheBuiltInPlayerTapsTheHelpAwayAndPlays) {
    engine::Runtime runtime({WIGDROP_TEST_DIR "/../content"});
    // Touches reach the widgets and the touch catcher through the input layer, as in the game.
    engine::GraphicsUIBackend backend;
    // The backend is a local object, so it is uninstalled at the end of the test, before it goes
    // out of scope.
    engine::UIBackend::Install(&backend);
    engine::Input::Reset();
    auto* cache = runtime.CreateObject("CacheManager")->AddComponent<CacheManager>();
    cache->NeetToShowHelp = true;
    engine::GameObject* player = runtime.CreateObject("AutoPlayer");
    // Has to outlast the load of "Game", as the player is made before the scene whose help it taps
    // away.
    runtime.DontDestroyOnLoad(player);
    player->AddComponent<AutoPlayer>();
    ASSERT_TRUE(runtime.LoadSceneNow("Game"));
    GameManager* gm = GameManager::Instance();
    int frames = 0;
    // The loop allows 60 frames but the check below only 9, so a slow start is reported as a frame
    // count. Input's frame is begun by hand before each step.
    for (; frames < 60 && !gm->IsPlayingGame(); ++frames) {
        engine::Input::BeginFrame();
        runtime.Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(gm->IsPlayingGame());
    EXPECT_LT(frames, 10);
    bool ended = false;
    // The flag takes the event's argument, so a game that ends with false leaves it unset, and the
    // loop runs out its 1200 frames (20 s) before the test fails.
    gm->OnGameEnd.Add([&ended](bool cleared) { ended = cleared; });
    for (int i = 0; i < 60 * 20 && !ended; ++i) {
        engine::Input::BeginFrame();
        runtime.Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(ended);
    engine::UIBackend::Install(nullptr);
}

TEST(GameScene, TheCacheManagerOfTheStartComesFirstAndTheSceneCopyGoes) {
    engine::Runtime runtime({WIGDROP_TEST_DIR "/../content"});
    auto* cache = runtime.CreateObject("CacheManager")->AddComponent<CacheManager>();
    // The number 3 is seen again in the surviving instance and, padded to two digits, in the
    // label.
    cache->StageNo = 3;
    ASSERT_TRUE(runtime.LoadSceneNow("Game"));
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(runtime.FindObjectsOfType<CacheManager>().size(), 1u);
    EXPECT_EQ(CacheManager::Instance(), cache);
    EXPECT_EQ(CacheManager::Instance()->StageNo, 3);
    engine::UILabel* label = nullptr;
    for (engine::UILabel* l : runtime.FindObjectsOfType<engine::UILabel>()) {
        if (l->gameObject()->Name() == "StageLabel") label = l;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "关卡03");
}

TEST(WigTemplates, BothWigsAreChainsOfTaggedPiecesOnTheWigLayers) {
    engine::Runtime runtime({WIGDROP_TEST_DIR "/../content"});
    runtime.CreateScene("Game");
    for (const char* path : {"Prefab/GameObject/Wig", "Prefab/GameObject/LongWig"}) {
        engine::GameObject* object = runtime.Instantiate(path);
        ASSERT_NE(object, nullptr) << path;
        Wig* wig = object->GetComponent<Wig>();
        ASSERT_NE(wig, nullptr) << path;
        // Also guards the call to back() on the next line, which needs a piece to be there.
        ASSERT_GE(wig->WigFragments().size(), 10u) << path;
        EXPECT_EQ(wig->TailFragment(), wig->WigFragments().back()->gameObject()) << path;
        for (size_t i = 0; i < wig->WigFragments().size(); ++i) {
            engine::GameObject* piece = wig->WigFragments()[i]->gameObject();
            EXPECT_EQ(piece->Tag(), "Wig");
            // The first piece starts the chain and has no joint; each later one has exactly one,
            // so 10 pieces make 9 joints.
            EXPECT_EQ(piece->GetComponents<engine::HingeJoint2D>().size(), i == 0 ? 0u : 1u) << path << " piece " << i;
            auto* sprite = piece->transform().GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(sprite, nullptr);
            // rfind with position 0 matches only at the start: "WigFront" gives 0, "FrontWig"
            // gives npos.
            EXPECT_EQ(sprite->SortingLayerName().rfind("Wig", 0), 0u) << sprite->SortingLayerName();
        }
    }
}

} // namespace
