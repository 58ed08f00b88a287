// What stops a wig must be where the player can see it: on every screen shape the game keeps to
// (9 : 21 to 3 : 4), every solid fixed collider of every stage lies inside the game camera's view
// from side to side, so no wig bounces off an edge beyond the screen's.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "src/core/ValueData.h"
#include "src/game/CacheManager.h"
#include "src/game/GameManager.h"
#include "tests/game/GameTestSupport.h"

namespace {

class StageWallsInView : public gametest::GameTest {
protected:
    void TearDown() override {
        engine::Screen::SetSize(540, 960);
        GameTest::TearDown();
    }
};

TEST_F(StageWallsInView, EveryFixedColliderOfEveryStageIsInsideTheViewOnEveryShape) {
    // 1080 × 2112 is the narrowest view: just short of the height at which the camera starts to
    // grow with the screen (above it the view keeps the width of 9 : 16).
    const std::vector<std::pair<int, int>> shapes{{1080, 2520}, {1080, 2400}, {1080, 2340}, {1080, 2112},
                                                  {1080, 1920}, {640, 960}, {768, 1024}};
    auto* cache = runtime->CreateObject("CacheManager")->AddComponent<CacheManager>();
    runtime->DontDestroyOnLoad(cache->gameObject());
    int stagesSeen = 0;
    for (int stage = 1; stage <= ValueData::STAGE_NUM; ++stage) {
        if (!std::filesystem::exists(std::string(WIGDROP_CONTENT_DIR) + "/scenes/" + ValueData::GetStageName(stage) + ".json"))
            continue;
        ++stagesSeen;
        for (const auto& [w, h] : shapes) {
            engine::Screen::SetSize(w, h);
            cache->StageNo = stage;
            ASSERT_TRUE(runtime->LoadSceneNow("Game"));
            Frames(2);
            ASSERT_TRUE(GameManager::Instance() && GameManager::Instance()->IsPlayingGame()) << "stage " << stage;
            const engine::Camera* camera = engine::Camera::Main();
            ASSERT_NE(camera, nullptr);
            const float halfHeight = camera->OrthographicSize(), halfWidth = halfHeight * camera->Aspect();
            const float left = camera->transform().Position().x - halfWidth, right = camera->transform().Position().x + halfWidth;
            const float bottom = camera->transform().Position().y - halfHeight, top = camera->transform().Position().y + halfHeight;
            for (const engine::Collider2D* c : runtime->FindObjectsOfType<engine::Collider2D>()) {
                if (c->IsTrigger() || c->AttachedRigidbody() || !c->IsInWorld()) continue;
                const engine::Bounds b = c->GetBounds();
                if (b.Max().y < bottom || b.Min().y > top) continue;  // above or below the play, out of the way
                // Box2D's skin of 0.01 around polygons is no part of what the content places.
                EXPECT_TRUE(b.Min().x >= left - 0.011f && b.Max().x <= right + 0.011f)
                    << "stage " << stage << " at " << w << "x" << h << ": " << c->gameObject()->Name() << " spans x "
                    << b.Min().x << " to " << b.Max().x << ", the view " << left << " to " << right;
            }
        }
    }
    EXPECT_GT(stagesSeen, 0);
}

} // namespace
