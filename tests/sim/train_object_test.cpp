// A train's segments: one tile apart behind the head along the track, mirrored on tracks along
// the columns, hidden outside the grid, depth-sorted, with doors that open and close, and faint
// on a floor that is not shown.

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SpriteBatchNode.h"
#include "sim/TrainObject.h"
#include "support/TrainStation.h"
#include "world/GameSprite.h"
#include "world/QuarterViewManager.h"

namespace {

// Track 1 runs right, track 2 left, track 3 down.
const FloorPlan kFloor0 = {
    "#############7",
    "######bbb####+",
    "1-------2--3#+",
    "#############+",
    "6~~5~~~~~~~4#+",
    "###CCC#######+",
    "#############+",
    "#############+",
    "############D8",
    "#############+",
    "#############+",
    "#############9",
};

// The limits are the 14 columns and 12 rows of kFloor0, with the upper ones excluded: x = 13 is
// the last column inside, x = 14 is out. Height is ignored.
bool insideGrid(const Vector3& p) { return p.x >= 0 && p.x < 14 && p.z >= 0 && p.z < 12; }

class TrainObjectTest : public TrainStationTest {
protected:
    // Overrides the place createTrain gives the train, so each test can choose which segments fall
    // inside the grid.
    TrainObject* trainOn(int rail, const Vector3& head) {
        TrainObject* train = trains().createTrain(rail, 0);
        train->setPosition(head);
        return train;
    }
    static Vector3 screenOf(const Vector3& p) {
        Vector3 screen;
        QuarterViewManager::getInstance()->calc(screen, p);
        return screen;
    }
};

// Walks each train from head to tail and compares both pictures of a segment with the projection
// of the tile where it should stand.
TEST_F(TrainObjectTest, SegmentsTrailOneTileApartBehindTheHeadAndAreMirroredOnlyAlongTheColumns) {
    build({kFloor0});
    const struct {
        int rail;
        Vector3 head, back;
        // On track 2 the pictures are numbered from the tail, so the head is pair 8 of 0 to 8 and
        // the index has to run backwards there.
        bool lastPairLeads, flipped;
    } cases[] = {
        {1, {10, 0, 2}, {-1, 0, 0}, false, true},
        {2, {2, 0, 4}, {1, 0, 0}, true, true},
        {3, {13, 0, 5}, {0, 0, -1}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("rail " + std::to_string(c.rail));
        TrainObject* train = trainOn(c.rail, c.head);
        const int n = train->getSegmentCount();
        for (int i = 0; i < n; ++i) {
            const int pair = c.lastPairLeads ? n - 1 - i : i;
            const Vector3 screen = screenOf(c.head + c.back * float(i));
            for (GameSprite* sprite : {train->getUpperSprite(pair), train->getLowerSprite(pair)}) {
                ASSERT_NE(sprite, nullptr);
                EXPECT_FLOAT_EQ(sprite->getPosition().x, screen.x) << "segment " << i;
                EXPECT_FLOAT_EQ(sprite->getPosition().y, screen.y) << "segment " << i;
                EXPECT_EQ(sprite->isFlippedX(), c.flipped);
                // Only track 3 puts segments outside: with the head at z = 5, segments 0 to 5
                // stand at z = 5 to 0, and the last three at z = -1 to -3 must be hidden.
                const bool inside = insideGrid(c.head + c.back * float(i));
                EXPECT_EQ(sprite->isVisible(), inside);
                if (inside) {
                    // The projection returns the depth in z; the sprite takes it cut to a whole
                    // number. Hidden sprites are left out of this check.
                    EXPECT_EQ(sprite->getLocalZOrder(), int(screen.z));
                }
            }
        }
    }
}

TEST_F(TrainObjectTest, ATrainRunningLeftShowsOnlyTheSegmentsInsideTheGrid) {
    build({kFloor0});
    TrainObject* train = trainOn(2, {7, 0, 4});
    std::vector<bool> shown;
    // Pair 8 is the head on this track, so 8 - i lists the segments from the head to the tail.
    for (int i = 0; i < train->getSegmentCount(); ++i) shown.push_back(train->getUpperSprite(8 - i)->isVisible());
    // x = 7 … 15 on a grid 14 columns wide.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, true, true, true, false, false}));
}

TEST_F(TrainObjectTest, DoorsReplaceEveryUpperPictureOnItsBandAndKeepTheLowerOnes) {
    build({kFloor0});
    TrainObject* train = trainOn(1, {8, 0, 2});
    engine::SpriteBatchNode* upperBand = layer->getBand(0, 0);
    // Counted after the train is made, so its nine upper pictures are already included.
    const std::size_t upperCount = upperBand->getChildren().size();
    std::vector<GameSprite*> closed, lower;
    for (int i = 0; i < 9; ++i) {
        closed.push_back(train->getUpperSprite(i));
        lower.push_back(train->getLowerSprite(i));
    }
    train->openDoor();
    for (int i = 0; i < 9; ++i) {
        EXPECT_NE(train->getUpperSprite(i), closed[i]);
        EXPECT_EQ(train->getUpperSprite(i)->getParent(), upperBand);
        EXPECT_EQ(closed[i]->getParent(), nullptr);
        EXPECT_EQ(train->getLowerSprite(i), lower[i]);
    }
    // An unchanged count shows that each new picture took the place of an old one instead of being
    // added to it.
    EXPECT_EQ(upperBand->getChildren().size(), upperCount);
    train->closeDoor();
    EXPECT_EQ(upperBand->getChildren().size(), upperCount);

    // Deleting the train must take its nine upper pictures out of the band and leave none of its
    // lower ones in band 1.
    trains().deleteObject(train);
    EXPECT_EQ(upperBand->getChildren().size(), upperCount - 9);
    EXPECT_EQ(layer->getBand(0, 1)->getChildren().size(), 0u);
}

TEST_F(TrainObjectTest, ATrainOnAnotherFloorIsFaintWithItsLowerPicturesHiddenLikeTheGround) {
    build({kFloor0, kFloor0}, 0);
    TrainObject* train = trainOn(1, {10, 0, 2});  // track 1 of floor 0 is found first
    ASSERT_EQ(train->getFloor(), 0);
    // With the head at x = 10 the tail is at x = 2, so every segment is inside the grid and a
    // hidden lower picture can only come from the floor's look.
    const auto looks = [&](int opacity, bool lowerShown) {
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(train->getUpperSprite(i)->getOpacity(), opacity);
            EXPECT_TRUE(train->getUpperSprite(i)->isVisible());
            EXPECT_EQ(train->getLowerSprite(i)->isVisible(), lowerShown);
        }
    };
    looks(255, true);
    train->setTargetFloor(1);
    looks(127, false);
    train->openDoor();  // fresh pictures keep the floor's look
    looks(127, false);
    // The pictures made by openDoor while the train was faint must also return to full opacity.
    train->setTargetFloor(0);
    looks(255, true);
}

}  // namespace
