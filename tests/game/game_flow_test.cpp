// The dialogs of a game: the tutorial pages, the quit question that freezes the game, game over
// with its result and ranking, and a second game after the first.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/input/InputScriptFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/GameOutcome.h"
#include "game/Ranking.h"
#include "game/ScorePanel.h"
#include "stage/GameTally.h"
#include "math/CMath_ios.h"
#include "sim/TrainObject.h"
#include "sim/WaitingCount.h"
#include "support/GameSceneTest.h"
#include "support/GameState.h"
#include "ui/TouchSprite.h"
#include "world/BaseObject.h"
#include "world/GameSpriteLayer.h"
#include "world/ObjectManager.h"
#include "world/SimTile.h"
#include "world/SimTileData.h"

namespace {

using GameFlowTest = GameSceneTest;

// Whether the scene shows a picture made from that file.
bool showsPicture(engine::Node* scene, const std::string& file) {
    // Only direct children of the scene are searched, and the file name is compared with the
    // texture's own name. Sprites without a texture are passed over.
    for (engine::Node* child : scene->getChildren()) {
        const auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getTexture() && sprite->getTexture()->getName() == file) return true;
    }
    return false;
}

// The game's state and the next random number.
std::vector<double> snapshot(GameScene* scene) {
    std::vector<double> values = gameState(scene);
    // The draw shows where the random sequence stands: if one game had used a single draw more
    // than the other, this value would almost surely differ. Taking a snapshot uses up a draw
    // itself, so it belongs at the end of a run.
    values.push_back(CMath_ios::rand(0, 1 << 30));
    return values;
}

TEST_F(GameFlowTest, TheTutorialShowsEachPageOnceThenPlayBegins) {
    // The language is fixed because the text of the first page is compared word for word.
    engine::setLanguageCode("en");
    GameScene* scene = start(1);
    ASSERT_TRUE(runUntilState("tutorial", 200));
    runner.run(1);
    ASSERT_NE(scene->dialog, nullptr);
    EXPECT_EQ(scene->dialog->getMessage()->getString(),
              "You can adjust the probability of a train by adjusting the bar below.");
    answer(scene->dialog, 0);
    runner.run(1);
    ASSERT_NE(scene->tutorialPicture, nullptr);  // tutorial0.png
    pressQuit();                                 // nothing over a picture page
    EXPECT_EQ(scene->mode, 0);
    EXPECT_EQ(scene->dialog, nullptr);
    runner.run(30);
    runner.tap(runner.framesRun() + 1, {320, 568});
    runner.run(2);
    EXPECT_EQ(scene->tutorialPicture, nullptr);
    // Pages count from 0. Page 0 was a dialog and page 1 a picture, both handled above; of the
    // rest, page 3 is a picture closed by a tap and 2, 4 and 5 are dialogs closed by their button.
    for (int page = 2; page <= 5; ++page) {
        runner.run(1);
        if (page == 3) {
            ASSERT_NE(scene->tutorialPicture, nullptr);
            runner.run(30);
            runner.tap(runner.framesRun() + 1, {320, 568});
            runner.run(2);
            continue;
        }
        answer(scene->dialog, 0);
    }
    ASSERT_TRUE(runUntilState("game", 3));
    for (int i = 0; i < 6; ++i) {
        // Each of the six pages leaves its own mark in the save data.
        Lib::SaveParam::getInstance()->load("game_init" + std::to_string(i));
        EXPECT_EQ(Lib::SaveParam::getInstance()->get("game_init" + std::to_string(i)), 1);
    }
    engine::setLanguageCode("");
}

TEST_F(GameFlowTest, TheQuitQuestionFreezesTheGameAndNoResumesExactlyWhereItStood) {
    constexpr int kPlayBefore = 900, kOpenFor = 600, kPlayAfter = 900;
    // With the pages marked as seen, both games go straight from the caption to play, so no
    // answers to pages enter the comparison.
    seenTutorial();

    // With the question open for 10 s in the middle of a game at Shibuya.
    GameScene* scene = start(37);
    ASSERT_TRUE(runUntilState("game", 300));
    runner.run(kPlayBefore);
    ASSERT_GT(ObjectManager::getInstance()->getPassengerCount(), 0);
    pressQuit();
    ASSERT_EQ(scene->mode, 1);
    const int frozenFrom = runner.framesRun();  // the quit button's release came before this frame
    // The outcome and the slots are copied here, so the checks after the wait compare against the
    // values at the freeze and not against live ones.
    const GameOutcome atFreeze = lastGameOutcome();
    const int passengers = ObjectManager::getInstance()->getPassengerCount();
    const std::vector<Var> slots(std::begin(GlobalParam::getInstance()->slots), std::end(GlobalParam::getInstance()->slots));
    // Ten seconds are long enough for passengers, clock or score to show a change if any of them
    // still ran.
    runner.run(kOpenFor);
    EXPECT_EQ(ObjectManager::getInstance()->getPassengerCount(), passengers);
    EXPECT_EQ(lastGameOutcome().seconds, atFreeze.seconds);
    EXPECT_EQ(scene->scorePanel->getShownPeople(), atFreeze.score);
    for (int i = 0; i < GLOBAL_PARAM_NUM; ++i) EXPECT_EQ(GlobalParam::getInstance()->slots[i].getInt(), slots[i].getInt());
    answer(scene->dialog, 1);
    ASSERT_EQ(scene->mode, 0);
    EXPECT_EQ(state(), "game");
    // Frame frozenFrom was itself already frozen, hence the + 1. If it were 1200 and the count now
    // 1805, then 606 frames passed without play.
    const int frozenFrames = runner.framesRun() - frozenFrom + 1;
    runner.run(kPlayAfter);
    const std::vector<double> withQuestion = snapshot(scene);
    const int framesWithQuestion = runner.framesRun();

    // The same game without the question.
    engine::Director::destroyInstance();
    TrainManager::deleteInstance();
    ObjHitManager::deleteInstance();
    GameRandom::seed(1);
    // A runner of its own starts the second game with a frame count from zero and the same frame
    // time.
    engine::HeadlessRunner plain(kFrame);
    GameScene* again = GameScene::create(37);
    engine::Director::getInstance()->runWithScene(again);
    // Only the frames that really played are repeated. With 3000 frames in all and 606 of them
    // frozen, the plain game runs 2394.
    plain.run(framesWithQuestion - frozenFrames);
    // The numbers are compared exactly, without tolerance: both games take the same steps of equal
    // length, so even rounding must agree.
    EXPECT_EQ(snapshot(again), withQuestion);
}

TEST_F(GameFlowTest, YesEndsTheGameWithTheResultAndTheRanking) {
    seenTutorial();
    GameScene* scene = start(1);
    ASSERT_TRUE(runUntilState("game", 300));
    runner.run(60);
    // A score set by hand can be recognised later in the result's text and in the saved ranking.
    globals()[GLOBAL_PARAM_PEOPLE].setInt(42);
    pressQuit();
    answer(scene->dialog, 0);
    EXPECT_EQ(state(), "gameover");
    EXPECT_EQ(lastGameOutcome().end, GameOutcome::End::Quit);
    EXPECT_EQ(scene->exitRequests.getCount(), 0);  // nobody comes in after the end
    // Taken once the game has ended; the same number after the caption shows that nobody was added
    // or removed meanwhile.
    const int passengers = ObjectManager::getInstance()->getPassengerCount();
    EXPECT_TRUE(showsPicture(scene, "telop_quit.png"));  // quit, not lost
    EXPECT_FALSE(showsPicture(scene, "telop_failed.png"));
    ASSERT_TRUE(runner.runUntil([&] { return lastGameOutcome().resultShown; }, 300));
    EXPECT_NEAR(lastGameOutcome().seconds, 60 * kFrame, 3 * kFrame);  // a second of play after the caption
    EXPECT_EQ(ObjectManager::getInstance()->getPassengerCount(), passengers);
    ASSERT_NE(scene->dialog, nullptr);
    EXPECT_NE(scene->dialog->getMessage()->getString().find("42"), std::string::npos);
    EXPECT_EQ(scene->dialog->getButtonCount(), 3);
    // The save object is thrown away first, so the value below has to come from the store and not
    // from memory.
    Lib::SaveParam::deleteInstance();
    Lib::SaveParam::getInstance()->load(Ranking::key(1, 0));
    EXPECT_EQ(Lib::SaveParam::getInstance()->get(Ranking::key(1, 0)), 42);

    answer(scene->dialog, 2);  // other apps: nothing here
    ASSERT_NE(scene->dialog, nullptr);
    answer(scene->dialog, 1);  // the ranking: the player's own board over the result
    ASSERT_NE(scene->dialog, nullptr);
    EXPECT_EQ(state(), "gameover");
    // Its OK lies inside the result's buttons: it closes the board, and then the result leaves.
    UIDialog* ranking = scene->getRankingDialog();
    ASSERT_NE(ranking, nullptr);
    answer(ranking, 0);
    EXPECT_EQ(scene->getRankingDialog(), nullptr);
    runner.run(20);  // it shrinks away
    // Had the press on the ranking's OK also reached the result's button underneath, the scene
    // would be changing by now.
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
    answer(scene->dialog, 0);
    EXPECT_TRUE(engine::Director::getInstance()->isInTransition());
}

// A tap on the result's buttons while the dialog still opens: the game's end is recorded before
// anything leaves the result (a headless run waits for that record, and would wait for ever).
TEST_F(GameFlowTest, AnAnswerToTheResultWhileItOpensComesAfterTheRecordedEnd) {
    seenTutorial();
    GameScene* scene = start(1);
    ASSERT_TRUE(runUntilState("game", 300));
    pressQuit();
    answer(scene->dialog, 0);
    // Step 1 is where the result dialog exists. Eight frames later it must still be opening,
    // otherwise the tap would not test the early answer.
    ASSERT_TRUE(runner.runUntil([&] { return scene->step == 1; }, 300));
    ASSERT_NE(scene->dialog, nullptr);
    runner.run(8);
    ASSERT_EQ(scene->dialog->getState(), UIFrame::kOpening);
    runner.tap(runner.framesRun() + 1, buttonPoint(scene->dialog, 0));
    runner.run(2);
    // The tap has neither brought the record forward nor closed the dialog; both wait until the
    // opening is over.
    EXPECT_FALSE(lastGameOutcome().resultShown);
    EXPECT_NE(scene->dialog, nullptr) << "the answer waits for the opening";
    ASSERT_TRUE(runner.runUntil([&] { return lastGameOutcome().resultShown; }, 60));
    EXPECT_EQ(lastGameOutcome().end, GameOutcome::End::Quit);
    answer(scene->dialog, 0);  // now it leads back to the route map
    EXPECT_EQ(scene->dialog, nullptr);
}

TEST_F(GameFlowTest, QuittingDuringTheStartCaptionStillEndsWithAResult) {
    GameScene* scene = start(1);
    // Half a second in, the start caption is still showing and play has not begun. The tutorial is
    // not marked as seen here, so the game must also not go on to its pages after the quit.
    runner.run(30);
    ASSERT_EQ(state(), "init");
    pressQuit();
    answer(scene->dialog, 0);
    EXPECT_EQ(state(), "gameover");
    EXPECT_EQ(scene->startCaption, nullptr);
    ASSERT_TRUE(runner.runUntil([&] { return lastGameOutcome().resultShown; }, 300));
    // The end stays in charge: the state is still gameover with the result open, and has not moved
    // on to the tutorial or to play.
    EXPECT_EQ(scene->step, 1);
    EXPECT_EQ(state(), "gameover");
    pressQuit();  // nothing once the game has ended
    EXPECT_EQ(scene->mode, 0);
    // It never began: no time, no chart, and no picture of its end.
    EXPECT_EQ(lastGameOutcome().seconds, 0.0);
    EXPECT_TRUE(gameTally().waitingSamples.empty());
    EXPECT_TRUE(showsPicture(scene, "telop_quit.png"));
    // The folder for pictures is made only when one is asked for, so its absence shows that none
    // was.
    EXPECT_FALSE(std::filesystem::exists(storeFolder.path() + "/shots"));
}

// On a first game the time counts from the end of the tutorial pages, in the result and the chart.
TEST_F(GameFlowTest, GameTimeStartsWhenPlayStartsAfterTheCaptionAndThePages) {
    const auto pages = engine::FileUtils::getInstance()->readFile(EKIMAE_FIXTURE_DIR "/scripts/tutorial_pages.txt", 4096);
    ASSERT_TRUE(pages.has_value());
    std::string problem;
    // The script file supplies the taps that carry the game through all its pages, each at its set
    // frame.
    ASSERT_TRUE(engine::parseInputScript(*pages, "pages", runner, problem)) << problem;
    GameScene* scene = start(1);
    ASSERT_TRUE(runUntilState("game", 400));
    const int playFrom = runner.framesRun();
    // More than 300 frames is over five seconds. Were that time counted as play, it would stand
    // out clearly against the tolerance of three frames below.
    ASSERT_GT(playFrom, 300);  // the caption and six pages
    runner.run(150);
    pressQuit();
    // Counted after the quit press, whose frames still belong to play, but before the answer,
    // because the clock stands still while the question is open.
    const int played = runner.framesRun() - playFrom;
    answer(scene->dialog, 0);
    ASSERT_TRUE(runner.runUntil([&] { return lastGameOutcome().resultShown; }, 300));
    EXPECT_NEAR(lastGameOutcome().seconds, played * kFrame, 3 * kFrame);
    // The chart takes one sample for each second of play, so its length follows the seconds. For
    // 2.5 s it has two or three entries, well within 1.5.
    EXPECT_NEAR(static_cast<double>(gameTally().waitingSamples.size()), lastGameOutcome().seconds, 1.5);
    EXPECT_TRUE(std::filesystem::exists(storeFolder.path() + "/shots"));  // the picture of its end was asked for
}

TEST_F(GameFlowTest, TheEndFlagDuringARushTakesItsCaptionAway) {
    seenTutorial();
    GameScene* scene = start(1);
    ASSERT_TRUE(runUntilState("game", 300));
    // A count of 0 makes the rush due at once instead of after its normal wait.
    globals()[GLOBAL_PARAM_RUSH_COUNT].setInt(0);
    runner.run(2);
    ASSERT_EQ(state(), "rush");
    ASSERT_NE(scene->telop, nullptr);
    globals()[GLOBAL_PARAM_STAGE_END].setBool(true);
    runner.run(1);
    EXPECT_EQ(state(), "gameover");
    EXPECT_EQ(scene->telop, nullptr);
    // The end flag without an overflowing passenger is read as the last train having gone, not as
    // a loss by overflow.
    EXPECT_EQ(lastGameOutcome().end, GameOutcome::End::LastTrain);
}

TEST_F(GameFlowTest, AnOverflowBringsTheCameraToRestOnThePassenger) {
    seenTutorial();
    GameScene* scene = start(37);
    ASSERT_TRUE(runUntilState("game", 300));
    // More than five passengers ensure that index 3 exists.
    ASSERT_TRUE(runner.runUntil([] { return ObjectManager::getInstance()->getPassengerCount() > 5; }, 600));
    BaseObject* passenger = ObjectManager::getInstance()->getPassenger(3);
    // The passenger is set before the flag, since the frame that sees the flag also decides the
    // kind of end and where the camera goes.
    globals()[GLOBAL_PARAM_OVERFLOW_CHARA].setPointer(passenger);
    globals()[GLOBAL_PARAM_STAGE_END].setBool(true);
    runner.run(1);
    ASSERT_EQ(state(), "gameover");
    // Read only after the frame that ended the game, because the passenger could still walk during
    // that frame.
    const Vector3 at = passenger->getPosition();  // where it stands still from now on
    EXPECT_EQ(lastGameOutcome().end, GameOutcome::End::Overflow);
    // The camera has arrived when the layer accepts touches again and the zoom is exactly 4. Both
    // are needed, as the layer could be touchable before the move starts.
    ASSERT_TRUE(runner.runUntil([&] { return scene->layer->isTouchable() && scene->layer->getScale() == 4.0f; }, 170));
    EXPECT_EQ(scene->layer->getTargetFloor(), static_cast<int>(at.y));
    EXPECT_FLOAT_EQ(scene->layer->getCamera().x, at.x);
    // The passenger's y is its floor, so the camera's flat x and y follow the passenger's x and z.
    EXPECT_FLOAT_EQ(scene->layer->getCamera().y, at.z);
}

TEST_F(GameFlowTest, AnOverflowPassengerThatIsGoneMovesNoCamera) {
    seenTutorial();
    GameScene* scene = start(1);
    ASSERT_TRUE(runUntilState("game", 300));
    const Vector2 camera = scene->layer->getCamera();
    // This address belongs to no passenger. The game has to look for it among the living ones and
    // must not read through the pointer, as a passenger may be gone by the time the end is
    // handled.
    int gone = 0;
    globals()[GLOBAL_PARAM_OVERFLOW_CHARA].setPointer(&gone);
    globals()[GLOBAL_PARAM_STAGE_END].setBool(true);
    runner.run(30);
    EXPECT_EQ(state(), "gameover");
    EXPECT_EQ(scene->layer->getCamera().x, camera.x);
    // The zoom also stays at its value from play, so the end started no camera movement at all.
    EXPECT_EQ(scene->layer->getScale(), 1.5f);
}

TEST_F(GameFlowTest, ASecondGameStartsWithNothingLeftFromTheFirst) {
    seenTutorial();
    GameScene* first = start(37);
    ASSERT_TRUE(runUntilState("game", 300));
    // A train is called by hand, so that the first game surely has one to leave behind.
    ASSERT_NE(TrainManager::getInstance()->createTrain(TrainManager::getInstance()->getRailId(0), 0), nullptr);
    runner.run(600);
    // Without passengers and trains in the first game, the empty managers of the second would
    // prove nothing.
    ASSERT_GT(ObjectManager::getInstance()->getPassengerCount(), 0);
    ASSERT_GT(TrainManager::getInstance()->getTrainCount(), 0);
    pressQuit();
    answer(first->dialog, 0);
    ASSERT_TRUE(runner.runUntil([&] { return lastGameOutcome().resultShown; }, 300));
    answer(first->dialog, 0);  // back to the route map
    runner.run(40);            // the fade: the game exits at its end
    // The instance pointers are read directly, because asking through getInstance could create the
    // very object whose absence is checked.
    EXPECT_EQ(ObjectManager::s_pInstance, nullptr);
    EXPECT_EQ(TrainManager::s_pInstance, nullptr);
    EXPECT_EQ(SimTileData::s_pInstance, nullptr);
    EXPECT_EQ(SimStateManager::s_pInstance, nullptr);
    EXPECT_EQ(WaitingCount::s_pInstance, nullptr);
    EXPECT_EQ(ObjHitManager::s_pInstance, nullptr);
    // The global parameters outlive the game. A passenger pointer left in them would point to
    // freed memory in the next one.
    EXPECT_EQ(globals()[GLOBAL_PARAM_OVERFLOW_CHARA].getPointer<void>(), nullptr);

    GameScene* second = GameScene::create(37);
    ASSERT_NE(second, nullptr);
    engine::Director::getInstance()->replaceScene(second, 0.5f);
    // One frame lets the new scene enter. The checks then see it in its caption, before play could
    // add passengers or trains of its own.
    runner.run(1);
    EXPECT_EQ(ObjectManager::getInstance()->getPassengerCount(), 0);
    EXPECT_EQ(TrainManager::getInstance()->getTrainCount(), 0);
    EXPECT_EQ(state(), "init");
    EXPECT_EQ(second->exitRequests.getCount(), 0);
    EXPECT_EQ(globals()[GLOBAL_PARAM_PEOPLE].getInt(), 0);
    EXPECT_EQ(globals()[GLOBAL_PARAM_TRAIN_COUNT].getInt(), 0);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(WaitingCount::getInstance()->getTotal(c), 0);
    SimTile* const* tiles = SimTileData::getInstance()->getTiles();
    for (std::size_t i = 0; i < SimTileData::getInstance()->getTileCount(); ++i) {
        // The tile table has gaps: places without a tile hold null.
        if (!tiles[i]) continue;
        // Reservations and waiting numbers belong to passengers. A leftover from the first game
        // would keep a tile taken by someone who no longer exists.
        EXPECT_EQ(tiles[i]->getParam(TILE_PARAM_RESERVE).getInt(), 0);
        EXPECT_EQ(tiles[i]->getParam(TILE_PARAM_WAIT_NUM).getInt(), 0);
    }
}

}  // namespace
