// The frame time on screen: ordinary frames as measured, a stall or a resume as one interval.
#include "engine/sdl/FrameClock.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameClock, AStallOrAResumeCountsAsOneOrdinaryFrame) {
    double now = 100.0;
    engine::FrameClock clock(0.0f, [&] { return now; });
    const double interval = 1.0 / 60.0;
    now += 0.02;
    EXPECT_FLOAT_EQ(clock.tick(interval), 0.02f);
    now += 0.2;  // a slow frame, not a stall
    EXPECT_FLOAT_EQ(clock.tick(interval), 0.2f);
    now += 3600.0;  // stopped for an hour
    EXPECT_FLOAT_EQ(clock.tick(interval), static_cast<float>(interval));
    now += 0.01;
    EXPECT_FLOAT_EQ(clock.tick(interval), 0.01f);
    now += 0.05;
    clock.resume();
    EXPECT_FLOAT_EQ(clock.tick(interval), static_cast<float>(interval)) << "the frame after a resume";
    now += 0.03;
    EXPECT_FLOAT_EQ(clock.tick(interval), 0.03f);
}

TEST(FrameClock, AFixedStepIsAlwaysTheStep) {
    double now = 0.0;
    engine::FrameClock clock(0.5f, [&] { return now; });
    now += 3600.0;
    EXPECT_EQ(clock.tick(1.0 / 60.0), 0.5f);
}

}  // namespace
