/*
 * Checks the stage table and the lookups that Param makes in it by stage id. The first test reads
 * the records directly up to the one with id 0, since that is how the table marks its end. The
 * others go through Param and compare single stations with fixed values. The last one draws random
 * marks, so it seeds GameRandom first and checks shares instead of single results.
 */
#include "stage/StageData.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "math/GameRandom.h"
#include <set>
#include <string>

using StageData::Param;

namespace {

TEST(StageDataTest, TheTableHoldsIds1To43Without31PlusTheDemoStageThenTheTerminator) {
    std::set<int> ids;
    const StageData::Record* record = StageData::s_stage_data;
    for (; record->id != 0; ++record) EXPECT_TRUE(ids.insert(record->id).second) << "duplicate " << record->id;
    // Ids 1 to 43 without 31 are 42, and the demo stage 99 makes 43.
    EXPECT_EQ(ids.size(), 43u);
    EXPECT_EQ(ids.count(31), 0u);
    EXPECT_EQ(ids.count(99), 1u);
    EXPECT_EQ(*ids.rbegin(), 99);
    // The loop leaves `record` on the terminator, which must have no floors and an empty name, not
    // a null one.
    EXPECT_EQ(record->floorCount, 0);
    EXPECT_STREQ(record->nameJapanese, "");
}

TEST(StageDataTest, TheDemoAndThePlayableShibuyaShareTheirMapsButNotTheirRules) {
    EXPECT_STREQ(Param::getMapFile(99), "map_shibuya_%02d.tmx");
    EXPECT_STREQ(Param::getMapFile(37), "map_shibuya_%02d.tmx");
    EXPECT_EQ(Param::getFloorNum(99), 8);
    EXPECT_EQ(Param::getFloorNum(37), 8);
    EXPECT_EQ(Param::getRushNum(99), 100);
    EXPECT_EQ(Param::getRushNum(37), 60);
    EXPECT_EQ(Param::getRushInterval(37), 19);
    EXPECT_EQ(Param::getHitRate(99), 50);
    EXPECT_STREQ(Param::getMapName(37, false), "渋谷");
    EXPECT_STREQ(Param::getMapName(37, true), "Shibuya");
}

TEST(StageDataTest, TheThreePlayableStationsAndTheDefaults) {
    const struct {
        int id, floors, trains, rushCount, rushInterval, hitRate, startFloor;
        const char* english;
    } cases[] = {
        {1, 2, 99999, 60, 9, 0, 0, "Takao"},   {11, 2, 99999, 60, 18, 0, 1, "Nakano"},
        {5, 2, 10, 100, 3, 0, 1, "Hino"},      {40, 3, 99, 100, 5, 25, 1, "Shinjuku"},
        {15, 2, 99, 100, 5, 25, 1, "Ikebukuro"}, {43, 2, 99, 100, 5, 25, 1, "Tokyo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(Param::getFloorNum(c.id), c.floors);
        EXPECT_EQ(Param::getTrainNum(c.id), c.trains);
        EXPECT_EQ(Param::getRushNum(c.id), c.rushCount);
        EXPECT_EQ(Param::getRushInterval(c.id), c.rushInterval);
        EXPECT_EQ(Param::getHitRate(c.id), c.hitRate);
        EXPECT_EQ(Param::getStartFloor(c.id), c.startFloor);
        EXPECT_STREQ(Param::getMapName(c.id, true), c.english);
    }
    char name[64];
    // The map name is a pattern for the floor number, padded to two digits: 1 becomes "01".
    std::snprintf(name, sizeof name, Param::getMapFile(1), 1);
    EXPECT_STREQ(name, "map_takao_01.tmx");
}

TEST(StageDataTest, TrainMarksFollowTheWeightsOfRatesFourToSeven) {
    GameRandom::seed(7);
    int hino[4] = {};
    for (int i = 0; i < 3000; ++i) {
        EXPECT_EQ(Param::getTrainMarkRot(1), 0);   // 10, 0, 0, 0
        EXPECT_EQ(Param::getTrainMarkRot(2), 3);   // 0, 0, 0, 10
        EXPECT_EQ(Param::getTrainMarkRot(99), 3);  // 0, 0, 0, 10
        ++hino[Param::getTrainMarkRot(5)];         // 10, 0, 0, 20
    }
    // A weight of zero must never be drawn.
    EXPECT_EQ(hino[1] + hino[2], 0);
    // Weight 10 of 30 is a third, about 1000 of the 3000 draws; the tolerance allows 120 either
    // way.
    EXPECT_NEAR(hino[0] / 3000.0, 1.0 / 3.0, 0.04);
}

}  // namespace
