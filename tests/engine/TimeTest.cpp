/*
 * Steps the engine's static clock by hand to check its clamping and scaling, resetting it before
 * and after.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"

using engine::Time;

TEST(Time, FrameTimeIsClampedAndScaled) {
    Time::Reset();
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(1.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MAX_DELTA);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::MAX_DELTA * 0.5f);
    Time::SetTimeScale(0.0f);
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    // The first frame counts as MAX_DELTA, not 1.0, and a zero scale leaves unscaled time running.
    EXPECT_NEAR(Time::UnscaledTimeSinceStart(), Time::MAX_DELTA + 0.1, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 2);
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::Reset();
}
