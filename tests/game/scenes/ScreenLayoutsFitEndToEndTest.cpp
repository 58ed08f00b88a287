// The menus and panels as a player sees them on every screen shape: each button, caption and
// picture lies wholly on the screen and none covers another (the title's picture and its best
// stage, the clear and miss panels' buttons on 2 : 3 and 3 : 4, the result screen), and the
// backgrounds leave no bare band at the view's edges.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/GameRun.h"

namespace {

struct Box {
    std::string name;
    double x0, y0, x1, y1;
};

const std::vector<std::pair<int, int>> SIZES{{640, 960}, {768, 1024}, {1080, 1920}, {1080, 2340}, {1080, 2400}, {1920, 1080}};

/// The sizes again with a tablet's device model (its result layouts keep their buttons whole),
/// as " --device-model iPad" after a size; each size alone otherwise.
std::vector<std::pair<std::pair<int, int>, std::string>> WithTablets() {
    std::vector<std::pair<std::pair<int, int>, std::string>> out;
    for (const auto& s : SIZES) out.push_back({s, ""});
    for (const auto& s : std::vector<std::pair<int, int>>{{768, 1024}, {1536, 2048}}) out.push_back({s, " --device-model iPad"});
    return out;
}

/// Half the screen in UI units (640 across the game's view, which keeps to 9 : 21 .. 3 : 4).
std::pair<double, double> HalfScreen(int w, int h) {
    const double viewW = w > h * 0.75 ? std::round(h * 0.75) : w;
    const double viewH = w < h * 9.0 / 21.0 ? std::round(w * 21.0 / 9.0) : h;
    return {320.0, 320.0 * viewH / viewW};
}

/// The on-screen rectangle (UI units) of every active sprite or label named in `names`, below `under`.
std::vector<Box> Boxes(const nlohmann::json& dump, const std::string& under, const std::vector<std::string>& names) {
    std::vector<Box> out;
    auto walk = [&](auto&& self, const nlohmann::json& o, double sx, double sy, bool inside) -> void {
        if (!o.value("active", true)) return;
        sx *= o["scale"][0].get<double>();
        sy *= o["scale"][1].get<double>();
        const std::string name = o["name"];
        inside = inside || name == under;
        if (inside && std::find(names.begin(), names.end(), name) != names.end()) {
            for (const auto& c : o["components"]) {
                if (c["type"] != "UISprite" && c["type"] != "UILabel") continue;
                const double x = o["position"][0], y = o["position"][1];
                const double hw = c["width"].get<double>() * sx / 2, hh = c["height"].get<double>() * sy / 2;
                out.push_back({name, x - hw, y - hh, x + hw, y + hh});
            }
        }
        for (const auto& child : o["children"]) self(self, child, sx, sy, inside);
    };
    for (const auto& scene : dump["scenes"]) {
        for (const auto& o : scene["objects"]) walk(walk, o, 1.0, 1.0, false);
    }
    return out;
}

void ExpectOnScreenAndApart(const std::vector<Box>& boxes, size_t expected, int w, int h, const std::string& what) {
    const auto [hx, hy] = HalfScreen(w, h);
    const std::string at = what + " at " + std::to_string(w) + "x" + std::to_string(h) + ": ";
    EXPECT_EQ(boxes.size(), expected) << at << "not everything is shown";
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        EXPECT_TRUE(a.x0 >= -hx - 0.5 && a.x1 <= hx + 0.5 && a.y0 >= -hy - 0.5 && a.y1 <= hy + 0.5)
            << at << a.name << " leaves the screen: x " << a.x0 << ".." << a.x1 << ", y " << a.y0 << ".." << a.y1
            << " of ±" << hx << ", ±" << hy;
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j];
            const bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
            EXPECT_TRUE(apart) << at << a.name << " and " << b.name << " overlap";
        }
    }
}

std::string Tap(int frame, int x, int y) {
    const std::string at = ", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}\n";
    return "{\"frame\": " + std::to_string(frame) + ", \"finger\": 0, \"phase\": \"down\"" + at + "{\"frame\": " +
           std::to_string(frame + 2) + ", \"finger\": 0, \"phase\": \"up\"" + at;
}

TEST(ScreenLayoutsFit, TheTitlesPictureRecordAndButtonsKeepApart) {
    // Every skin's picture has the same frame; the seeds show several of them.
    const std::vector<std::string> names{"Logo", "Record", "MoreAppsButton", "AdButton", "TitleBaldMan0", "TitleBaldMan1",
                                         "TitleBaldMan2", "TitleBaldMan3", "StartButton", "SkinButton", "HelpButton",
                                         "LeaderboardButton", "SettingsButton"};
    for (const auto& [w, h] : SIZES) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        // The first tap takes the help away and shows the picture and the play button.
        const test::GameRun run = test::Play("--scene Title --seed 5 --frames 60 --dump - --screen " + size, "fit-title-" + size,
                                             "", Tap(20, w / 2, h / 2));
        ASSERT_EQ(run.status, 0) << run.stderrText;
        ExpectOnScreenAndApart(Boxes(run.dump, "UI Root", names), names.size() - 3, w, h, "the title");
    }
}

TEST(ScreenLayoutsFit, TheClearAndMissPanelsShowEveryButtonApart) {
    const std::vector<std::string> names{"CaptionClear", "CaptionFailed", "NextButton", "RetryButton", "SkipButton",
                                         "ToTitleButton", "ToStageSelectButton", "ShareButton", "WatchButton"};
    for (const auto& [wh, tablet] : WithTablets()) {
        const auto [w, h] = wh;
        const std::string size = std::to_string(w) + "x" + std::to_string(h) + tablet;
        // A clear by the built-in player (caption, next, home, stage select, share, watch) and a
        // miss with nobody at the head (caption, retry, skip, home, stage select, share, watch).
        for (const bool cleared : {true, false}) {
            const test::GameRun run = test::Play(std::string("--stage 1 --seed 3 --seconds 14 --ad-outcome success --dump - ") +
                                                     (cleared ? "--autoplay " : "") + "--screen " + size,
                                                 std::string(cleared ? "fit-clear-" : "fit-miss-") + std::to_string(w) + "x" +
                                                     std::to_string(h) + (tablet.empty() ? "" : "-tablet"));
            ASSERT_EQ(run.status, 0) << run.stderrText;
            ASSERT_EQ(run.Of("result").size(), 1u) << size;
            ASSERT_EQ(run.Of("result")[0]["cleared"], cleared) << size;
            const std::vector<Box> boxes = Boxes(run.dump, "GameClearPanel", names);
            ExpectOnScreenAndApart(boxes, cleared ? 6 : 7, w, h, std::string(cleared ? "the clear panel" : "the miss panel") + tablet);
            // Watching the attempt again takes the right column's upper place, across from the
            // stage select button, beside the big button.
            const auto find = [&](const std::string& name) {
                const auto it = std::find_if(boxes.begin(), boxes.end(), [&](const Box& b) { return b.name == name; });
                return it == boxes.end() ? nullptr : &*it;
            };
            const Box* big = find(cleared ? "NextButton" : "RetryButton");
            const Box* watch = find("WatchButton");
            const Box* select = find("ToStageSelectButton");
            ASSERT_TRUE(big && watch && select) << size;
            EXPECT_NEAR(watch->y0, select->y0, 1.0) << size;
            EXPECT_NEAR(watch->x1, -select->x0, 1.0) << size;
            EXPECT_LT(watch->y0, big->y1) << size;
            EXPECT_GT(watch->y1, big->y0) << size;
            EXPECT_GT(watch->x0, big->x1) << size;
        }
    }
}

TEST(ScreenLayoutsFit, TheResultScreenShowsItsPictureScoreAndButtonsApart) {
    const std::vector<std::string> names{"ResultLabel", "Picture", "Score", "Best", "RetryButton", "ShareButton",
                                         "ToTitleButton", "ToStageSelectButton"};
    for (const auto& [wh, tablet] : WithTablets()) {
        const auto [w, h] = wh;
        const std::string size = std::to_string(w) + "x" + std::to_string(h) + tablet;
        const test::GameRun run = test::Play("--scene Result --frames 30 --dump - --screen " + size,
                                             "fit-result-" + std::to_string(w) + "x" + std::to_string(h) +
                                                 (tablet.empty() ? "" : "-tablet"));
        ASSERT_EQ(run.status, 0) << run.stderrText;
        ExpectOnScreenAndApart(Boxes(run.dump, "UI Root", names), names.size(), w, h, "the result screen" + tablet);
    }
}

/// The first active object named `name` with a sprite renderer, in any scene of the dump.
const nlohmann::json* SpriteNamed(const nlohmann::json& dump, const std::string& name) {
    for (const auto& scene : dump["scenes"]) {
        if (const nlohmann::json* o = test::FindNamed(scene["objects"], name); o && o->value("active", true)) return o;
    }
    return nullptr;
}

TEST(ScreenLayoutsFit, TheBackgroundsFillTheCamerasViewOnEveryShape) {
    // Beyond the menus' sizes: the tallest shape, 1080 × 2100 (just below where cameras grow)
    // and the widest standard shape.
    std::vector<std::pair<int, int>> sizes = SIZES;
    sizes.insert(sizes.end(), {{1080, 2520}, {1080, 2100}, {700, 1000}});
    struct Screen {
        std::string what, args, background;
    };
    const std::vector<Screen> screens{{"the title", "--scene Title --frames 5", "Background"},
                                      {"a stage", "--stage 1 --frames 5", "Background"},
                                      {"the clear", "--stage 1 --seed 3 --autoplay --seconds 12", "ClearBackground"},
                                      {"the result screen", "--scene Result --frames 5", "Background"}};
    for (const auto& [w, h] : sizes) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        for (const Screen& screen : screens) {
            const test::GameRun run = test::Play(screen.args + " --dump - --screen " + size, "fill-" + size);
            ASSERT_EQ(run.status, 0) << run.stderrText;
            const nlohmann::json* camera = SpriteNamed(run.dump, "Main Camera");
            const nlohmann::json* back = SpriteNamed(run.dump, screen.background);
            ASSERT_TRUE(camera && back) << screen.what << " at " << size;
            double halfH = 0, aspect = 0;
            for (const auto& c : (*camera)["components"]) {
                if (c["type"] == "Camera") halfH = c["orthographicSize"], aspect = c["aspect"];
            }
            const double halfW = halfH * aspect;
            for (const auto& c : (*back)["components"]) {
                if (c["type"] != "SpriteRenderer") continue;
                const auto& b = c["bounds"];
                const double cx = (*camera)["position"][0], cy = (*camera)["position"][1];
                const double bx = b["center"][0], by = b["center"][1], bw = b["size"][0], bh = b["size"][1];
                EXPECT_TRUE(bx - bw / 2 <= cx - halfW + 1e-3 && bx + bw / 2 >= cx + halfW - 1e-3 &&
                            by - bh / 2 <= cy - halfH + 1e-3 && by + bh / 2 >= cy + halfH - 1e-3)
                    << screen.what << " at " << size << ": a " << bw << " x " << bh << " background in a " << 2 * halfW
                    << " x " << 2 * halfH << " view";
            }
        }
    }
}

} // namespace
