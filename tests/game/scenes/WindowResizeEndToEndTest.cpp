// The real game with its window resized by the window system's path (a scripted resize event):
// every layout, camera and background ends as a fresh start at the new size puts it, and the
// run goes on where it was. Headless, and in a real window (Xvfb, else SDL's dummy driver).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "tests/game/GameRun.h"

namespace {

namespace fs = std::filesystem;

std::string Resize(int frame, int w, int h) {
    return "{\"frame\": " + std::to_string(frame) + ", \"window\": \"size\", \"size\": [" + std::to_string(w) +
           ", " + std::to_string(h) + "]}\n";
}

/// World position, scale and camera size of every active object whose path (scene/name/...)
/// starts with one of `under`.
std::map<std::string, std::vector<double>> Layout(const nlohmann::json& dump, const std::vector<std::string>& under) {
    std::map<std::string, std::vector<double>> out;
    auto walk = [&](auto&& self, const nlohmann::json& o, const std::string& parent) -> void {
        if (!o.value("active", true)) return;
        std::string path = parent + "/" + o["name"].get<std::string>();
        while (out.count(path)) path += "+";
        std::vector<double> v{o["position"][0], o["position"][1], o["scale"][0], o["scale"][1]};
        for (const auto& c : o["components"]) {
            if (c["type"] == "Camera") v.push_back(c["orthographicSize"]);
        }
        for (const std::string& u : under) {
            if (path.rfind(u, 0) == 0) {
                out[path] = v;
                break;
            }
        }
        for (const auto& child : o["children"]) self(self, child, path);
    };
    for (const auto& scene : dump["scenes"]) {
        for (const auto& o : scene["objects"]) walk(walk, o, scene["name"].get<std::string>());
    }
    return out;
}

void ExpectSameLayout(const std::map<std::string, std::vector<double>>& resized,
                      const std::map<std::string, std::vector<double>>& fresh, const std::string& what) {
    ASSERT_FALSE(fresh.empty()) << what;
    for (const auto& [path, v] : fresh) {
        const auto it = resized.find(path);
        if (it == resized.end()) {
            ADD_FAILURE() << what << ": " << path << " is missing after the resize";
            continue;
        }
        ASSERT_EQ(it->second.size(), v.size()) << what << ": " << path;
        for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(it->second[i], v[i], 1e-3) << what << ": " << path << " value " << i;
    }
    for (const auto& [path, v] : resized) EXPECT_TRUE(fresh.count(path)) << what << ": " << path << " only after the resize";
}

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

/// The same run twice: started at 1080 × 1920 and resized to w × h at `frame`, and started at
/// w × h.
std::pair<test::GameRun, test::GameRun> ResizedAndFresh(const std::string& args, int frame, int w, int h,
                                                        const std::string& tag) {
    const std::string size = Size(w, h);
    test::GameRun resized = test::Play(args + " --screen 1080x1920", "resize-" + tag + "-" + size, "", Resize(frame, w, h));
    test::GameRun fresh = test::Play(args + " --screen " + size, "fresh-" + tag + "-" + size);
    EXPECT_EQ(resized.status, 0) << resized.stderrText;
    EXPECT_EQ(fresh.status, 0) << fresh.stderrText;
    return {std::move(resized), std::move(fresh)};
}

TEST(WindowResizeEndToEnd, TheTitleLaysOutAsAFreshStartAtEachNewSizeAndStays) {
    // Tall, 2 : 3, 3 : 4 and a landscape window (the game keeps to 3 : 4 in it).
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1080, 2340}, {640, 960}, {768, 1024}, {1920, 1080}}) {
        const std::string size = Size(w, h);
        const auto [resized, fresh] = ResizedAndFresh("--scene Title --seed 4 --frames 90 --dump -", 40, w, h, "title");
        EXPECT_EQ(resized.Of("scene_loaded").size(), 1u) << size << ": the same title, not a new one";
        ExpectSameLayout(Layout(resized.dump, {"Title"}), Layout(fresh.dump, {"Title"}), size);
    }
}

TEST(WindowResizeEndToEnd, AStageLaysOutAgainDuringPlayAndPlayGoesOn) {
    const std::vector<std::string> layout{"Game/UI Root", "Game/Main Camera", "Game/Scenery"};
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{768, 1024}, {1080, 2340}}) {
        const std::string size = Size(w, h);
        const auto [resized, fresh] = ResizedAndFresh("--stage 1 --seed 2 --frames 150 --dump -", 60, w, h, "stage");
        ExpectSameLayout(Layout(resized.dump, layout), Layout(fresh.dump, layout), size);
        EXPECT_EQ(resized.Of("scene_loaded").size(), 2u) << size << ": the game and its stage, loaded once";
        EXPECT_EQ(resized.Of("game_start").size(), 1u) << size;
        EXPECT_TRUE(resized.Of("pause").empty()) << size << ": a resize does not pause";
        EXPECT_TRUE(resized.Of("game_end").empty()) << size << ": nor end the game";
    }
}

TEST(WindowResizeEndToEnd, TheClearPanelShownBeforeAResizeFitsTheNewSize) {
    const std::vector<std::string> panel{"Game/UI Root/GameClearPanel"};
    const std::string args = "--stage 1 --seed 3 --autoplay --seconds 12 --dump - --screen ";
    const test::GameRun fresh = test::Play(args + "640x960", "fresh-clear");
    ASSERT_EQ(fresh.status, 0) << fresh.stderrText;
    ASSERT_EQ(fresh.Of("result").size(), 1u) << "the built-in player clears stage 1";
    const int shown = fresh.Of("result")[0]["frame"];
    const test::GameRun resized = test::Play(args + "1080x1920", "resize-clear", "", Resize(shown + 60, 640, 960));
    ASSERT_EQ(resized.status, 0) << resized.stderrText;
    ASSERT_EQ(resized.Of("result").size(), 1u);
    EXPECT_LT(resized.Of("result")[0]["frame"].get<int>(), shown + 60) << "the panel was up before the resize";
    ExpectSameLayout(Layout(resized.dump, panel), Layout(fresh.dump, panel), "640x960");
}

TEST(WindowResizeEndToEnd, ADesktopWindowResizedByTheWindowSystemLaysOutAsAFreshStart) {
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-window-resize-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path input = dir / "resize.jsonl", dump = dir / "dump.json";
    std::ofstream(input) << Resize(40, 768, 1024);
    // A real X server when there is one to start; SDL's dummy driver (a window with no display)
    // otherwise. Both go through the window's own resize and size events.
    const bool xvfb = std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
    const std::string run = xvfb ? "env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1600x1200x24' " : "env SDL_VIDEODRIVER=dummy ";
    // In the sanitizer build the X and GL client libraries keep blocks to the end.
    const std::string cmd = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" SDL_AUDIODRIVER=dummy " + run +
                            std::string(WIGDROP_BIN) + " --scene Title --seed 4 --frames 90 --prefs " + (dir / "prefs").string() +
                            " --input " + input.string() + " --dump " + dump.string() + " > " + (dir / "log").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dump);
    const nlohmann::json windowed = nlohmann::json::parse(in);
    const test::GameRun fresh = test::Play("--scene Title --seed 4 --frames 90 --dump - --screen 768x1024", "fresh-window");
    ASSERT_EQ(fresh.status, 0) << fresh.stderrText;
    ExpectSameLayout(Layout(windowed, {"Title"}), Layout(fresh.dump, {"Title"}), xvfb ? "Xvfb window" : "dummy window");
    fs::remove_all(dir);
}

} // namespace
