// A stage on the screen shapes players have: the stage label and the pause button stay on the
// screen (the pause button takes a real tap), from the tallest phones to 3 : 4 tablets.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/GameRun.h"

namespace {

// Looks through the scenes in order and returns the first object with this name, or null if no
// scene has one. The pointer leads into the dump itself, so the GameRun that owns the dump must
// outlive it.
const nlohmann::json* Named(const nlohmann::json& dump, const std::string& name) {
    for (const auto& scene : dump["scenes"]) {
        if (const nlohmann::json* o = test::FindNamed(scene["objects"], name)) return o;
    }
    return nullptr;
}

TEST(ScreenShapesEndToEnd, TheStageLabelAndPauseButtonStayOnScreenAndThePauseTakesATap) {
    // The ASSERT lines end the whole test at the first size that fails them, while an EXPECT lets
    // the remaining sizes run.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{768, 1024}, {600, 800}, {640, 960}, {1080, 1920}, {1080, 2340}, {1080, 2400}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        // The UI is 640 units across; its origin is the screen's centre.
        const double unit = w / 640.0;
        // Half the screen's height in UI units, the highest y still visible. At 768 x 1024 a unit
        // is 1.2 pixels and the top lies at about 426.7; at 1080 x 1920 it is 1.6875 pixels and
        // about 568.9.
        const double halfHeight = h / 2.0 / unit;
        const test::GameRun first = test::Play("--stage 1 --seed 1 --frames 30 --dump - --screen " + size, "shape-" + size);
        ASSERT_EQ(first.status, 0) << size;
        const nlohmann::json* label = Named(first.dump, "StageLabel");
        const nlohmann::json* pause = Named(first.dump, "PauseButton");
        ASSERT_TRUE(label && pause) << size;
        const double labelY = (*label)["position"][1].get<double>();
        const double pauseX = (*pause)["position"][0].get<double>(), pauseY = (*pause)["position"][1].get<double>();
        EXPECT_LE(labelY + 33, halfHeight) << size << ": the stage label leaves the top";
        EXPECT_LE(pauseY + 50, halfHeight) << size << ": the pause button leaves the top";
        EXPECT_GE(labelY, halfHeight - 200) << size << ": the stage label should stay near the top";
        ASSERT_TRUE(test::FindNamed((*label)["children"], "Plate")) << "a plate keeps the label readable on light scenery";

        // Back from centred UI units to screen pixels: scale by the unit, then shift by half the
        // screen.
        const int x = static_cast<int>(w / 2.0 + pauseX * unit), y = static_cast<int>(h / 2.0 + pauseY * unit);
        const std::string at = ", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}\n";
        // The tap needs a second run, because the button's position is known only from the first
        // run's dump and input is handed over before a run starts. The release at frame 52 leaves
        // time within the 70 frames for the pause event.
        const test::GameRun tapped = test::Play("--stage 1 --seed 1 --frames 70 --screen " + size, "shape-tap-" + size, "",
                                                "{\"frame\": 50, \"finger\": 0, \"phase\": \"down\"" + at +
                                                    "{\"frame\": 52, \"finger\": 0, \"phase\": \"up\"" + at);
        EXPECT_EQ(tapped.Of("pause").size(), 1u) << size << ": a tap on the pause button pauses";
    }
}

} // namespace
