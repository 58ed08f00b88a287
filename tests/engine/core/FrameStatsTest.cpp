/*
 * Checks the frame recorder: Start begins a recording, each FrameDone closes a frame and takes the
 * notes made since the previous one, and Summary condenses the times and lists frames over a
 * budget with their work. StartupDone takes the notes made before the first frame. The recorder is
 * used through static calls, so each test begins with Start.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/FrameStats.h"

namespace {
using engine::FrameStats;

TEST(FrameStats, SpreadsTheFramesAndNamesTheWorkOfTheSlowOnes) {
    FrameStats::Note("before recording");  // not kept
    FrameStats::Start();
    FrameStats::Note("sound Bgm.wav");
    FrameStats::StartupDone(0.2, 0.1);
    // 100 frames of 1..100 ms; frame 100 loaded a scene, frame 99 nothing.
    for (int i = 1; i <= 100; ++i) {
        if (i == 100) FrameStats::Note("scene Stage");
        // Frame 3 takes 3 ms, within the budget, so this note must not appear.
        if (i == 3) FrameStats::Note("svg Quick.svg 10x10");
        FrameStats::FrameDone(i, i / 1000.0, i / 2000.0);
    }
    // A budget of 97.5 ms leaves frames 98, 99 and 100 over it.
    const nlohmann::json s = FrameStats::Summary(0.0975);
    EXPECT_EQ(s["count"], 100);
    EXPECT_FLOAT_EQ(s["wallMs"]["median"].get<float>(), 50.0f);
    EXPECT_FLOAT_EQ(s["wallMs"]["p99"].get<float>(), 99.0f);
    EXPECT_FLOAT_EQ(s["wallMs"]["max"].get<float>(), 100.0f);
    EXPECT_FLOAT_EQ(s["cpuMs"]["max"].get<float>(), 50.0f);
    ASSERT_EQ(s["overBudget"].size(), 3u);
    EXPECT_EQ(s["overBudget"][0]["frame"], 98);
    EXPECT_TRUE(s["overBudget"][1]["work"].empty());
    EXPECT_EQ(s["overBudget"][2]["work"], nlohmann::json({"scene Stage"}));
    EXPECT_FLOAT_EQ(s["startup"]["wallMs"].get<float>(), 200.0f);
    EXPECT_EQ(s["startup"]["work"], nlohmann::json({"sound Bgm.wav"})) << "start-up work is not a frame's";
}

TEST(FrameStats, AFrameThatLoadsAWholeScreenKeepsACount) {
    FrameStats::Start();
    for (int i = 0; i < 100; ++i) FrameStats::Note("svg " + std::to_string(i));
    FrameStats::FrameDone(1, 1.0, 1.0);
    FrameStats::FrameDone(2, 1.0, 1.0);
    const nlohmann::json over = FrameStats::Summary(0.5)["overBudget"];
    ASSERT_EQ(over.size(), 2u);
    // Of 100 notes 40 are kept, and one closing line counts the other 60.
    EXPECT_EQ(over[0]["work"].back(), "... and 60 more");
    EXPECT_TRUE(over[1]["work"].empty()) << "notes belong to the frame they were made in";
    FrameStats::Stop();
    // Ignored after Stop, while the two recorded frames can still be summarised.
    FrameStats::FrameDone(3, 1.0, 1.0);
    EXPECT_EQ(FrameStats::Summary(0.5)["count"], 2);
}
} // namespace
