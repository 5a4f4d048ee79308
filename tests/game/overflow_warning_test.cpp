// The early overflow warning: yellow, then red, over a spot in view; an arrow and a pulsing floor
// button for a spot on another floor; one warning sound per rise to red; arrows of spots on one
// edge that stand apart; the waiting by train colour; how long each step warned before an overflow.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "game/GameOutcome.h"
#include "game/OverflowWarning.h"
#include "game/WarningBadge.h"
#include "support/GameSceneTest.h"
#include "world/GameSpriteLayer.h"
#include "world/SimTile.h"

namespace {

using OverflowWarningTest = GameSceneTest;
using Spot = OverflowWarning::Spot;

constexpr int kYellow = OverflowWarning::kStepCounts[0];
constexpr int kRed = OverflowWarning::kStepCounts[OverflowWarning::kSteps - 1];

void setWaiting(const Spot* spot, int n) { spot->tile->getParam(TILE_PARAM_WAIT_NUM).setInt(n); }
bool markerShown(const Spot* spot) { return spot->badge->isVisible() && !spot->atEdge; }
bool arrowShown(const Spot* spot) { return spot->badge->isVisible() && spot->atEdge; }

// The plate of a shown badge on the screen, grown by its pulse.
engine::Rect plate(const Spot& spot) {
    const engine::Size size = spot.badge->getPlateSize();
    const float scale = spot.badge->getScale();
    const engine::Vec2 at = spot.badge->getPosition();
    return {at.x - size.width * scale / 2.0f, at.y - size.height * scale / 2.0f, size.width * scale,
            size.height * scale};
}

class PausedWarningTest : public OverflowWarningTest {
protected:
    // Shibuya in play, paused, so that nothing but the test changes the counts.
    void SetUp() override {
        OverflowWarningTest::SetUp();
        seenTutorial();
        scene = start(37);
        ASSERT_TRUE(runUntilState("game", 300));
        runner.key(runner.framesRun() + 1, engine::Key::Space);
        runner.run(1);
        ASSERT_TRUE(scene->getPace().isPaused());
        warning = scene->getOverflowWarning();
        ASSERT_FALSE(warning->getSpots().empty());
    }
    size_t sounds() { return audio().count("playEffect", "se_warning.mp3"); }

    GameScene* scene = nullptr;
    OverflowWarning* warning = nullptr;
};

TEST_F(PausedWarningTest, StepsMarkTheSpotOrPointAtItFromAnotherFloor) {
    const Spot* here = &warning->getSpots().front();
    const Spot* there = &warning->getSpots().back();
    const size_t soundsBefore = sounds();

    // On the shown floor, with the view on it: nothing, yellow, red (with the sound), red again.
    scene->showSpot(here->tile);
    ASSERT_TRUE(runner.runUntil([&] { return scene->layer->isTouchable(); }, 120));
    setWaiting(here, kYellow - 1);
    runner.run(2);
    EXPECT_EQ(here->step, 0);
    EXPECT_FALSE(here->badge->isVisible());
    setWaiting(here, kYellow);
    runner.run(2);
    EXPECT_EQ(here->step, 1);
    EXPECT_TRUE(markerShown(here));
    EXPECT_EQ(here->badge->getHeadline(), std::to_string(kYellow));
    EXPECT_EQ(sounds(), soundsBefore);  // yellow is silent
    const engine::Color3B yellow = here->badge->getHeadlineColour();
    setWaiting(here, kRed);
    runner.run(2);
    EXPECT_EQ(here->step, 2);
    EXPECT_NE(here->badge->getHeadlineColour(), yellow);
    EXPECT_EQ(warning->getPulsingButton(), 0);
    EXPECT_EQ(sounds(), soundsBefore + 1);
    setWaiting(here, kRed + 2);  // still red: no second sound
    runner.run(2);
    EXPECT_EQ(sounds(), soundsBefore + 1);

    // Below the steps again, then on another floor: an arrow and the floor button that leads there.
    setWaiting(here, kYellow - 1);
    runner.run(2);
    EXPECT_FALSE(here->badge->isVisible());
    const int floor = static_cast<int>(there->tile->getPosition().y);
    runner.key(runner.framesRun() + 1, floor > 0 ? engine::Key::PageDown : engine::Key::PageUp);
    runner.run(30);
    const int shown = scene->layer->getTargetFloor();
    ASSERT_NE(shown, floor);
    setWaiting(there, kRed + 1);
    runner.run(2);
    EXPECT_EQ(sounds(), soundsBefore + 2);
    ASSERT_TRUE(arrowShown(there));
    EXPECT_NE(there->badge->getHeadline().find(std::to_string(kRed + 1)), std::string::npos);
    EXPECT_EQ(warning->getPulsingButton(), floor > shown ? 1 : -1);
    EXPECT_EQ(warning->getFloorNumber()->getString(), std::to_string(floor + 1) + "F");

    // A tap on the arrow brings the view to the spot: the marker takes the arrow's place.
    runner.tap(runner.framesRun() + 1, there->badge->getPosition());
    runner.run(2);
    EXPECT_EQ(scene->layer->getTargetFloor(), floor);
    ASSERT_TRUE(runner.runUntil([&] { return scene->layer->isTouchable(); }, 120));
    runner.run(2);
    EXPECT_TRUE(markerShown(there));
    EXPECT_EQ(warning->getPulsingButton(), 0);
    EXPECT_FALSE(warning->getFloorNumber()->isVisible());

    setWaiting(there, 0);
    runner.run(2);
    EXPECT_EQ(there->step, 0);
    EXPECT_FALSE(there->badge->isVisible());
}

TEST_F(PausedWarningTest, ArrowsOfSpotsOnOneEdgeDoNotCoverEachOther) {
    // Every spot of the floor with the most spots, seen from the floor farthest from it.
    const std::vector<Spot>& spots = warning->getSpots();
    int counts[8] = {};
    for (const Spot& spot : spots) ++counts[static_cast<int>(spot.tile->getPosition().y)];
    const int crowded = static_cast<int>(std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts));
    ASSERT_GE(counts[crowded], 3);
    const int away = crowded >= 4 ? 0 : 7;
    for (int i = 0; i < 8 && scene->layer->getTargetFloor() != away; ++i) {
        runner.key(runner.framesRun() + 1, away > crowded ? engine::Key::PageUp : engine::Key::PageDown);
        runner.run(20);
    }
    ASSERT_EQ(scene->layer->getTargetFloor(), away);
    for (const Spot& spot : spots) setWaiting(&spot, static_cast<int>(spot.tile->getPosition().y) == crowded ? kRed : 0);
    runner.run(2);

    // Each warned spot has its own arrow, or is one of the spots a merged arrow counts ("×N").
    std::vector<const Spot*> arrows;
    int standFor = 0;
    for (const Spot& spot : spots) {
        if (!arrowShown(&spot)) continue;
        arrows.push_back(&spot);
        const std::string& headline = spot.badge->getHeadline();
        const size_t times = headline.find("×");
        standFor += times == std::string::npos ? 1 : std::stoi(headline.substr(times + std::string("×").size()));
    }
    EXPECT_EQ(standFor, counts[crowded]);
    ASSERT_GE(arrows.size(), 2u);
    for (size_t a = 0; a < arrows.size(); ++a) {
        const engine::Rect first = plate(*arrows[a]);
        EXPECT_GE(first.minX(), 0.0f);
        EXPECT_LE(first.maxX(), 640.0f);
        for (size_t b = a + 1; b < arrows.size(); ++b) {
            const engine::Rect second = plate(*arrows[b]);
            const bool apart = first.maxX() <= second.minX() || second.maxX() <= first.minX() ||
                               first.maxY() <= second.minY() || second.maxY() <= first.minY();
            EXPECT_TRUE(apart) << "arrows " << a << " and " << b << " overlap: " << first.minX() << "," << first.minY() << " " << first.size.width << "x" << first.size.height << " / " << second.minX() << "," << second.minY() << " " << second.size.width << "x" << second.size.height;
        }
    }
    // Each arrow still brings the view to its own spot.
    const Spot* last = arrows.back();
    runner.tap(runner.framesRun() + 1, last->badge->getPosition());
    runner.run(2);
    EXPECT_EQ(scene->layer->getTargetFloor(), crowded);
}

TEST_F(PausedWarningTest, TheRushCaptionMakesWayForTheSpotAnArrowBringsIntoView) {
    globals()[GLOBAL_PARAM_RUSH_COUNT].setInt(0);  // as if the rush's train had just left
    runner.key(runner.framesRun() + 1, engine::Key::Space);
    runner.run(2);
    ASSERT_EQ(state(), "rush");
    ASSERT_NE(scene->telop, nullptr);
    const Spot* spot = &warning->getSpots().back();
    scene->showSpot(spot->tile);
    ASSERT_TRUE(runner.runUntil([&] { return scene->layer->isTouchable(); }, 50));
    ASSERT_EQ(state(), "rush");
    const engine::Vec2 at = scene->telop->getPosition();
    const engine::Size size = scene->telop->getContentSize();
    // The spot now stands in the middle of the view, clear of the caption.
    EXPECT_GT(at.y - size.height / 2.0f, 568.0f + 40.0f);
}

TEST_F(OverflowWarningTest, ShowsTheColoursWaitingAndReportsHowEarlyEachStepWarned) {
    seenTutorial();
    std::vector<double> drawnLeads;
    // Drawn, and as a batch game that draws nothing (no badges): the same leads.
    for (const bool discardsPictures : {false, true}) {
        SCOPED_TRACE(discardsPictures ? "pictures discarded" : "drawn");
        engine::Director::destroyInstance();
        engine::Director::getInstance()->getRenderer().setDiscardsPictures(discardsPictures);
        runner = engine::HeadlessRunner(kFrame);
        GameRandom::seed(1);
        GameScene* scene = start(1);  // Takao, untouched, overflows in about a minute and a half
        OverflowWarning* warning = scene->getOverflowWarning();
        bool checkedColours = false;
        ASSERT_TRUE(runner.runUntil(
            [&] {
                for (const Spot& spot : warning->getSpots()) {
                    if (checkedColours || !markerShown(&spot)) continue;
                    // Every passenger holding a place there is counted under one of the three
                    // colours, whichever of the colour's two clothes it wears.
                    int sum = 0, places = 0;
                    for (int colour = 0; colour < WarningBadge::kColours; ++colour) sum += std::stoi(spot.badge->getCount(colour));
                    for (int lane = 0; lane < SimTile::WAIT_LANE_NUM; ++lane) {
                        for (int place = 0; place < SimTile::WAIT_PLACE_NUM; ++place) places += spot.tile->getWaitObject(lane, place) ? 1 : 0;
                    }
                    EXPECT_EQ(sum, places);
                    EXPECT_GE(places, kYellow - 1);
                    checkedColours = true;
                }
                return lastGameOutcome().end != GameOutcome::End::None;
            },
            5 * 60 * 60));
        runner.run(2);
        EXPECT_EQ(checkedColours, !discardsPictures);
        const GameOutcome& outcome = lastGameOutcome();
        ASSERT_EQ(outcome.end, GameOutcome::End::Overflow);
        ASSERT_EQ(outcome.warningLeads.size(), static_cast<size_t>(OverflowWarning::kSteps));
        EXPECT_GT(outcome.warningLeads[1], 0.0);
        EXPECT_GE(outcome.warningLeads[0], outcome.warningLeads[1]);
        EXPECT_LT(outcome.warningLeads[0], outcome.seconds);
        for (const Spot& spot : warning->getSpots()) EXPECT_FALSE(spot.badge->isVisible());
        if (discardsPictures) {
            EXPECT_EQ(outcome.warningLeads, drawnLeads);
        } else {
            drawnLeads = outcome.warningLeads;
        }
    }
}

}  // namespace
