// The daily station: the same for everyone on a date, another on the next; its best score kept.
#include <gtest/gtest.h>

#include <set>

#include "game/DailyChallenge.h"
#include "support/StationTest.h"

namespace {

TEST(DailyChallengeTest, ADateAlwaysGivesTheSameStationAndSeedAndOtherDatesOthers) {
    const DailyChallenge today = dailyChallenge(2026, 12, 24);
    EXPECT_EQ(today.date, 20261224);
    EXPECT_EQ(dailyChallenge(2026, 12, 24).seed, today.seed);
    EXPECT_EQ(dailyChallenge(2026, 12, 24).stage, today.stage);
    std::set<unsigned> seeds;
    std::set<int> stages;
    for (int day = 1; day <= 28; ++day) {
        const DailyChallenge c = dailyChallenge(2027, 2, day);
        seeds.insert(c.seed);
        stages.insert(c.stage);
        EXPECT_TRUE(c.stage == 1 || c.stage == 11 || c.stage == 37) << c.stage;
    }
    EXPECT_EQ(seeds.size(), 28u);
    EXPECT_EQ(stages.size(), 3u);  // every station comes up within a month
}

using DailyScoreTest = StationTest;

TEST_F(DailyScoreTest, OnlyABetterScoreOfTheDateIsKept) {
    EXPECT_EQ(dailyBest(20261224), 0);
    EXPECT_TRUE(keepDailyScore(20261224, 120));
    EXPECT_FALSE(keepDailyScore(20261224, 120));
    EXPECT_FALSE(keepDailyScore(20261224, 80));
    EXPECT_TRUE(keepDailyScore(20261225, 10));
    EXPECT_EQ(dailyBest(20261224), 120);
    EXPECT_EQ(dailyBest(20261225), 10);
}

}  // namespace
