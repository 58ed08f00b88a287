// The physics view over a real stage: a screenshot with --debug-draw shows the head's collider and
// a box on every joint of the wig resting on it, where the dump says they are, and one without
// it shows neither.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/GameRun.h"

namespace {
namespace fs = std::filesystem;
using rendertest::Near;
using rendertest::Picture;

// Box2D's kinematic body colour (the head is kinematic) and the view's joint anchor colour.
constexpr std::array<int, 3> KINEMATIC{127, 127, 229}, ANCHOR{102, 229, 255};

// 540 x 960 with the stage camera at the origin and an orthographic size of 4.8: 100 pixels a unit.
int Px(double wx) { return static_cast<int>(270 + wx * 100); }
int Py(double wy) { return static_cast<int>(480 - wy * 100); }

int CountNear(const Picture& pic, int x, int y, int radius, std::array<int, 3> color) {
    int n = 0;
    for (int py = std::max(0, y - radius); py <= std::min(pic.Height() - 1, y + radius); ++py) {
        for (int px = std::max(0, x - radius); px <= std::min(pic.Width() - 1, x + radius); ++px) {
            n += Near(pic.At(px, py), color, 16);
        }
    }
    return n;
}

std::unique_ptr<Picture> Load(const fs::path& png) {
    SDL_Surface* read = IMG_Load(png.c_str());
    EXPECT_TRUE(read) << IMG_GetError();
    SDL_Surface* s = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (read) SDL_FreeSurface(read);
    return std::make_unique<Picture>(s);
}

// Every object of the dump with a component of `type`, depth first.
void Collect(const nlohmann::json& objects, const std::string& type, std::vector<const nlohmann::json*>& out) {
    for (const auto& o : objects) {
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            if (c.value("type", "") == type) {
                out.push_back(&o);
                break;
            }
        }
        if (o.contains("children")) Collect(o["children"], type, out);
    }
}
} // namespace

TEST(PhysicsViewEndToEnd, AStageScreenshotShowsTheHeadsColliderAndTheWigsJointsOnlyWithDebugDraw) {
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-physics-view-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "--debug-draw" : "without it");
        const fs::path png = dir / (shown ? "shown.png" : "hidden.png");
        // Six seconds in, the built-in player has the wig resting on the head.
        const test::GameRun run = test::Play("--stage 1 --autoplay --seed 1 --seconds 6 --screen 540x960 --screenshot " +
                                                 png.string() + (shown ? " --debug-draw" : ""),
                                             shown ? "view-shown" : "view-hidden");
        ASSERT_EQ(run.status, 0) << run.stderrText;
        const auto pic = Load(png);
        ASSERT_TRUE(pic->Valid());
        std::vector<const nlohmann::json*> heads, joints;
        for (const auto& scene : run.dump["scenes"]) {
            Collect(scene["objects"], "Player", heads);
            Collect(scene["objects"], "HingeJoint2D", joints);
        }
        ASSERT_EQ(heads.size(), 1u);
        ASSERT_GE(joints.size(), 10u) << "the wig is made of jointed pieces";
        const auto& head = (*heads[0])["position"];
        // The head's circle, about 0.85 units round its centre: some of its outline shows
        // between the wig and the face.
        const int outline = CountNear(*pic, Px(head[0].get<double>()), Py(head[1].get<double>()), 110, KINEMATIC);
        int jointsSeen = 0;
        for (const nlohmann::json* piece : joints) {
            const auto& at = (*piece)["position"];
            jointsSeen += CountNear(*pic, Px(at[0].get<double>()), Py(at[1].get<double>()), 14, ANCHOR) > 0;
        }
        if (shown) {
            EXPECT_GT(outline, 100) << "the head's collider";
            // Most of them: the effector's arrows on the head may cover a few.
            EXPECT_GE(jointsSeen * 4, static_cast<int>(joints.size()) * 3) << jointsSeen << " of " << joints.size();
        } else {
            EXPECT_LT(outline, 10);
            EXPECT_EQ(jointsSeen, 0);
        }
    }
    fs::remove_all(dir);
}
