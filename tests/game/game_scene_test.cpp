// A game at one station, headless with a fixed frame time and seed: its set-up, the phases from
// the start caption to the end, the batches of passengers, the controls and the teardown.
#include <gtest/gtest.h>

#include "engine/platform/Language.h"
#include "engine/text/Label.h"
#include "game/GameOutcome.h"
#include "game/Ranking.h"
#include "game/ScorePanel.h"
#include "world/GameSpriteLayer.h"
#include "world/ObjectManager.h"
#include "world/SimTileData.h"
#include "support/GameSceneTest.h"

namespace {

// Plays single stations frame by frame and checks the scene's state name, its nodes and the shared
// counters at each step. Play passes from "init" through "tutorial" to "game", with "rush" as a
// short phase that returns to "game". Several tests write a global counter or timer to bring on an
// event without waiting for it. Tests of play call seenTutorial() before start(), so that the
// tutorial doesn't hold them up.
TEST_F(GameSceneTest, TakaoIsBuiltTwoFloorsHighWithItsStartValues) {
    // Values as an earlier game might leave them: starting the stage must turn 55 back to 0 and
    // true back to false.
    globals()[GLOBAL_PARAM_PEOPLE].setInt(55);
    globals()[GLOBAL_PARAM_STAGE_END].setBool(true);
    GameScene* scene = start(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->floors.getCount(), 2);
    EXPECT_EQ(scene->layer->getWorldSize().y, 2.0f);
    EXPECT_EQ(scene->layer->getTargetFloor(), 0);
    EXPECT_EQ(ObjectManager::getInstance()->getTargetFloor(), 0);
    EXPECT_GT(ObjectManager::getInstance()->getGroundObjectCount(), 0);
    EXPECT_GT(TrainManager::getInstance()->getRailCount(), 0);
    EXPECT_NE(TrainManager::getInstance()->getSlider(), nullptr);
    EXPECT_EQ(globals()[GLOBAL_PARAM_STAGE].getInt(), 1);
    EXPECT_EQ(globals()[GLOBAL_PARAM_PEOPLE].getInt(), 0);
    EXPECT_FALSE(globals()[GLOBAL_PARAM_STAGE_END].getBool());
    EXPECT_EQ(globals()[GLOBAL_PARAM_TRAIN_LEFT].getInt(), 99999);
    EXPECT_EQ(globals()[GLOBAL_PARAM_RUSH_COUNT].getInt(), 9);
    EXPECT_EQ(state(), "init");
}

TEST_F(GameSceneTest, NakanoStartsOnItsUpperFloorAndTheFloorButtonsStopAtTheEnds) {
    GameScene* scene = start(11);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->layer->getTargetFloor(), 1);
    // The object manager holds a target floor of its own, which must follow the layer's after
    // every change.
    EXPECT_EQ(ObjectManager::getInstance()->getTargetFloor(), 1);
    const engine::Vec2 up{50.0f, 284.5f}, down{50.0f, 235.5f};
    runner.tap(runner.framesRun() + 1, up);  // already the highest floor
    runner.run(3);
    EXPECT_EQ(scene->layer->getTargetFloor(), 1);
    runner.tap(runner.framesRun() + 1, down);
    runner.run(3);
    EXPECT_EQ(scene->layer->getTargetFloor(), 0);
    EXPECT_EQ(ObjectManager::getInstance()->getTargetFloor(), 0);
    runner.tap(runner.framesRun() + 1, down);
    runner.run(3);
    EXPECT_EQ(scene->layer->getTargetFloor(), 0);
}

TEST_F(GameSceneTest, TheStartCaptionRunsTwoSecondsThenTheTutorialFollows) {
    GameScene* scene = start(1);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->startCaption, nullptr);
    EXPECT_EQ(scene->startCaption->getString(), "高尾\nTakao") << "the sign, and in English the name under it";
    ASSERT_TRUE(runUntilState("tutorial", 200));
    // 2 s of caption: the frame after its actions end, within a frame of rounding.
    EXPECT_NEAR(runner.framesRun(), 1 + 120 + 1, 2);
    // The scene must let go of both nodes on its way into the tutorial.
    EXPECT_EQ(scene->startCaption, nullptr);
    EXPECT_EQ(scene->startBack, nullptr);
    EXPECT_EQ(ObjectManager::getInstance()->getPassengerCount(), 0);  // nobody moves before play
}

TEST_F(GameSceneTest, APlayerWhoHasSeenEveryPagePassesTheTutorialInOneFrame) {
    seenTutorial();
    start(1);
    ASSERT_TRUE(runUntilState("tutorial", 200));
    // The tutorial state is still entered when every page has been seen; the frame count taken
    // here shows that it lasts one frame.
    const int entered = runner.framesRun();
    runner.run(1);
    EXPECT_EQ(state(), "game");
    EXPECT_EQ(runner.framesRun(), entered + 1);
}

TEST_F(GameSceneTest, AGroupOfTenOfOneColourComesEveryFiveSecondsAtTwoASecond) {
    seenTutorial();
    GameScene* scene = start(1);
    ASSERT_TRUE(runUntilState("game", 300));
    runner.run(1);  // the first frame of play adds the first group and brings its first passenger
    ASSERT_EQ(scene->exitRequests.getCount(), 1);
    // A copy, because the request in the list goes on counting down.
    const ExitPeopleRequest first = *scene->exitRequests[0];
    EXPECT_EQ(first.rate, 2);
    // The group of ten has already sent one passenger in the frame that added it.
    EXPECT_EQ(first.remaining, 9);
    EXPECT_FLOAT_EQ(globals()[GLOBAL_PARAM_SPAWN_TIMER].getFloat(), 5.0f);
    const int before = ObjectManager::getInstance()->getPassengerCount();
    EXPECT_GE(before, 1);
    runner.run(150);  // 2.5 s: five more of the group
    // 2.5 s at two a second brings five: 9 - 5 = 4.
    EXPECT_EQ(scene->exitRequests[0]->remaining, 4);
    // 150 + 149 = 299 frames, one short of the 300 that make 5 s. The last four passengers need
    // just 2 s of these, and the finished request leaves the list.
    runner.run(149);  // just before 5 s: the group is done and the next not yet there
    EXPECT_EQ(scene->exitRequests.getCount(), 0);
    runner.run(2);
    ASSERT_EQ(scene->exitRequests.getCount(), 1);
    // At frame 301 the timer has run out and the next group has sent its first: 10 - 1 = 9.
    EXPECT_EQ(scene->exitRequests[0]->remaining, 9);
}

TEST_F(GameSceneTest, ARushComesAfterTheDeparturesWithItsCaptionForOneSecond) {
    seenTutorial();
    GameScene* scene = start(1);
    ASSERT_TRUE(runUntilState("game", 300));
    // This frame adds the ordinary group, which therefore stands at index 0 and the rush's at
    // index 1.
    runner.run(1);
    globals()[GLOBAL_PARAM_RUSH_COUNT].setInt(0);  // as if the ninth train had just left
    runner.run(1);
    EXPECT_EQ(state(), "rush");
    const int rushStart = runner.framesRun();
    // The count that set off the rush is put back to 9 at once, or the next frame of play would
    // start another.
    EXPECT_EQ(globals()[GLOBAL_PARAM_RUSH_COUNT].getInt(), 9);
    ASSERT_NE(scene->telop, nullptr);
    ASSERT_EQ(scene->exitRequests.getCount(), 2);
    EXPECT_EQ(scene->exitRequests[1]->rate, 12);
    // Like the ordinary group, the rush has sent one passenger by the end of its first frame. The
    // 59 left take about 5 s at 12 a second, so they outlast the caption.
    EXPECT_EQ(scene->exitRequests[1]->remaining, 59);
    ASSERT_TRUE(runUntilState("game", 70));
    EXPECT_EQ(scene->telop, nullptr);
    EXPECT_NEAR(runner.framesRun() - rushStart, 61, 1);  // the first frame past 1 s
}

TEST_F(GameSceneTest, AnExitOrPlatformTheStationDoesNotHaveTakesNobodyIn) {
    seenTutorial();
    GameScene* scene = start(1);
    ASSERT_TRUE(runUntilState("game", 300));
    EXPECT_EQ(scene->createExitPeople(99, 0, 5), 0);
    EXPECT_EQ(scene->createExitPeople(-1, 0, 5), 0);
    // The third argument is the number asked for and the result the number that came in. This call
    // succeeds in full, so the zeros above are due to the exit numbers.
    EXPECT_EQ(scene->createExitPeople(0, 1, 3), 3);

    // As if the maps had no exits and no platforms (the map checker refuses such stations).
    const int before = ObjectManager::getInstance()->getPassengerCount();
    // The platforms go first, while the exits remain, so the next zero is due to the platforms
    // alone.
    SimTileData::getInstance()->getPlatformList().clear();
    EXPECT_EQ(scene->createExitPeople(0, 1, 3), 0);
    SimTileData::getInstance()->getExitList().clear();
    clearExitRequests(scene->exitRequests);
    // With the list empty and the timer at 0 a new group is due at once, yet none may be queued.
    globals()[GLOBAL_PARAM_SPAWN_TIMER].setFloat(0.0f);
    runner.run(2);
    EXPECT_EQ(scene->exitRequests.getCount(), 0);
    globals()[GLOBAL_PARAM_RUSH_COUNT].setInt(0);
    runner.run(2);
    // The rush phase still begins without exits; it merely queues nobody.
    EXPECT_EQ(state(), "rush");
    EXPECT_EQ(scene->exitRequests.getCount(), 0);
    // At most, not equal: passengers already inside may leave during these frames.
    EXPECT_LE(ObjectManager::getInstance()->getPassengerCount(), before);
}

TEST_F(GameSceneTest, TheScorePanelSpeaksTheDeviceLanguageFromTheFirstFrame) {
    // Set before start(), since the panel's labels are checked before a frame has run.
    engine::setLanguageCode("en");
    GameScene* scene = start(1);
    EXPECT_EQ(scene->scorePanel->getPeopleLabel()->getString(), "Passengers:  ");
    EXPECT_EQ(scene->scorePanel->getTrainLabel()->getString(), "Trains:  ");
    globals()[GLOBAL_PARAM_PEOPLE].setInt(25);
    globals()[GLOBAL_PARAM_TRAIN_COUNT].setInt(3);
    runner.run(2);
    // Two frames after the counter is set to 25 this label reads 20, while the train label already
    // shows its 3.
    EXPECT_EQ(scene->scorePanel->getPeopleLabel()->getString(), "Passengers: 20");
    EXPECT_EQ(scene->scorePanel->getTrainLabel()->getString(), "Trains: 3");
    engine::setLanguageCode("ja");
    // A new panel is made because the scene's own was built in English.
    EXPECT_EQ(ScorePanel::create(true)->getPeopleLabel()->getString(), "乗客人数:  ");
    engine::setLanguageCode("");
}

TEST_F(GameSceneTest, ThePlayersOwnBoardListsTheStationsThatCanBePlayed) {
    Ranking::enter(1, 42);
    Ranking::enter(1, 17);
    Ranking::enter(37, 5);
    Lib::SaveParam::deleteInstance();  // the board loads what was saved
    // Each station has three places, and those without a score read 0. Nakano is listed although
    // nothing was entered for it.
    EXPECT_EQ(Ranking::localBoardText(false), "[BEST SCORES]\nTakao: 42 / 17 / 0\nNakano: 0 / 0 / 0\nShibuya: 5 / 0 / 0\n");
    EXPECT_EQ(Ranking::localBoardText(true), "[ベストスコア]\n高尾: 42 / 17 / 0\n中野: 0 / 0 / 0\n渋谷: 5 / 0 / 0\n");
}

TEST_F(GameSceneTest, AStageThatCannotBeBuiltIsRefusedWithALogLine) {
    EXPECT_EQ(GameScene::create(5), nullptr);  // Hino has no maps
    bool named = false;
    // Other messages may be logged too, so every line is searched.
    for (const std::string& line : logLines) named = named || line.find("stage 5 cannot be played") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(GameScene::create(1000), nullptr);
    EXPECT_EQ(SimTileData::s_pInstance, nullptr);  // nothing of the failed station is left over
}

}  // namespace
