// The keys of the title and the route map: Enter starts and answers yes, Escape closes, answers no,
// goes back and on the title asks to quit, F1 shows the controls that a tap anywhere hides.

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "frontend/LegendListLayer.h"
#include "frontend/MapScene.h"
#include "frontend/TitleScene.h"
#include "game/GameScene.h"
#include "game/HelpOverlay.h"
#include "game/HowToPlay.h"
#include "game/PauseVeil.h"
#include "game/Tutorial.h"
#include "support/FrontEndTest.h"
#include "ui/UIBtn.h"
#include "ui/UIDialog.h"

namespace {

using engine::Key;

// Drives the title, the route map and a paused game with scripted keys and taps, and checks which
// layer answers each one. A test puts its scene on the director with runScene, sends input through
// press or tap, and then reads the scene's getters or the director's running scene. Input takes
// effect only while the runner advances frames, so the checks come after a run. Saved page flags
// decide whether the map opens on its explanation pages or on its menu, so they must be written
// before the scene is created.
class FrontEndKeysTest : public FrontEndTest {
protected:
    // Hands the scene back in its concrete type, so tests can call its own getters. The two frames
    // let it start before any input arrives.
    template <class SceneType>
    SceneType* runScene(SceneType* scene) {
        EXPECT_NE(scene, nullptr);
        engine::Director::getInstance()->runWithScene(scene);
        runner.run(2);
        return scene;
    }
    // The key is scheduled for the next frame, so at least one frame must run before it counts.
    // The default of 30 leaves time for dialogs to open or close; tests pass 60 where a scene
    // change must finish.
    void press(Key key, int frames = 30) {
        runner.key(runner.framesRun() + 1, key);
        runner.run(frames);
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    // Marks the three map pages as seen, so a MapScene created afterwards starts in kPhaseMenu.
    // Dropping the instance after saving makes the scene work from the saved data rather than from
    // this object.
    static void seenMapPages() {
        for (const char* page : {"map_init0", "map_init1", "map_init2"}) Lib::SaveParam::getInstance()->set(page, 1);
        Lib::SaveParam::getInstance()->save();
        Lib::SaveParam::deleteInstance();
    }
};

TEST_F(FrontEndKeysTest, OnTheTitleEscapeClosesTheBoardOrAsksToQuitAndEnterStarts) {
    TitleScene* title = runScene(TitleScene::create());
    // Opens the board by calling the button's handler directly, so no tap position is involved.
    title->_clickLegend(nullptr);
    ASSERT_TRUE(title->getLegend(0)->isTableVisible());
    press(Key::Escape);
    EXPECT_FALSE(title->getLegend(0)->isTableVisible());
    EXPECT_TRUE(title->getMenu()->isVisible());
    EXPECT_EQ(title->getQuitQuestion(), nullptr);

    // With the board gone, the same key now reaches the title itself and raises the question.
    press(Key::Escape);
    ASSERT_NE(title->getQuitQuestion(), nullptr);
    EXPECT_EQ(title->getQuitQuestion()->getMessage()->getString(), "Quit the game?");
    press(Key::Enter, 2);  // while the question is open Enter is its "yes", never the start
    EXPECT_TRUE(engine::Director::getInstance()->isQuitRequested());
    EXPECT_EQ(title->getQuitQuestion(), nullptr);
    EXPECT_EQ(running(), title);

    // The first press asks again and the second answers, so the Enter below finds no question open
    // and starts the game.
    press(Key::Escape);
    press(Key::Escape);  // "no"
    EXPECT_EQ(title->getQuitQuestion(), nullptr);
    press(Key::Enter, 60);
    EXPECT_NE(dynamic_cast<MapScene*>(running()), nullptr);
}

TEST_F(FrontEndKeysTest, TheTitlesQuitButtonAsksAsEscapeDoes) {
    TitleScene* title = runScene(TitleScene::create());
    ASSERT_NE(title->getQuitButton(), nullptr);
    runner.run(30);
    tap(title->getQuitButton());
    ASSERT_NE(title->getQuitQuestion(), nullptr);
    runner.run(30);
    tap(title->getQuitQuestion()->getButton(0));
    EXPECT_TRUE(engine::Director::getInstance()->isQuitRequested());
}

TEST_F(FrontEndKeysTest, HowToPlayShowsEveryPageFromTheTitleAndThePauseMenu) {
    engine::setLanguageCode("en");
    TitleScene* title = runScene(TitleScene::create());
    title->_clickHowToPlay(nullptr);
    HowToPlay* pages = title->getHowToPlay();
    ASSERT_TRUE(pages->isShown());
    EXPECT_EQ(pages->getText()->getString(), Tutorial::content(Tutorial::s_pages[0], false));
    runner.run(10);
    tap(pages->getNextButton());
    EXPECT_EQ(pages->getPage(), 1);
    // The tap already reached page 1, so this presses Right kPageCount - 2 times: with 6 pages,
    // four presses lead from 1 to 5, the last index.
    for (int page = 2; page < Tutorial::kPageCount; ++page) press(Key::Right, 2);
    EXPECT_EQ(pages->getPage(), Tutorial::kPageCount - 1);
    EXPECT_EQ(pages->getText()->getString(), Tutorial::content(Tutorial::s_pages[Tutorial::kPageCount - 1], false));
    press(Key::Left, 2);
    EXPECT_EQ(pages->getPage(), Tutorial::kPageCount - 2);
    press(Key::Escape, 2);
    EXPECT_FALSE(pages->isShown());
    EXPECT_EQ(title->getQuitQuestion(), nullptr) << "Escape closed the pages only";
    EXPECT_EQ(running(), title);

    // In a paused game: the pages, and the game still paused under them.
    engine::Director::getInstance()->end();
    // Marks the game's own first-time pages as seen before the scene is created, so that they do
    // not stand in the way of the pause.
    for (int i = 0; i < 6; ++i) Lib::SaveParam::getInstance()->set("game_init" + std::to_string(i), 1);
    Lib::SaveParam::getInstance()->save();
    Lib::SaveParam::deleteInstance();
    GameScene* game = runScene(GameScene::create(1));
    runner.run(200);
    press(Key::Space, 2);
    ASSERT_TRUE(game->getPace().isPaused());
    tap(game->getPauseVeil()->getButton(PauseVeil::kHowToPlay));
    ASSERT_NE(game->getHowToPlay(), nullptr);
    EXPECT_TRUE(game->getHowToPlay()->isShown());
    press(Key::Space, 2);  // the next page, not the end of the pause
    EXPECT_EQ(game->getHowToPlay()->getPage(), 1);
    EXPECT_TRUE(game->getPace().isPaused());
    press(Key::Escape, 2);
    EXPECT_FALSE(game->getHowToPlay()->isShown());
    EXPECT_TRUE(game->getPace().isPaused());
}

TEST_F(FrontEndKeysTest, F1ShowsTheControlsAndATapAnywhereOrEscapeHidesThem) {
    TitleScene* title = runScene(TitleScene::create());
    // Each round opens the list with F1 and closes it with a different key, which shows that F1
    // works as a toggle.
    for (const Key closing : {Key::Escape, Key::F1}) {
        press(Key::F1);
        ASSERT_TRUE(title->getHelp()->isShown());
        press(closing);
        EXPECT_FALSE(title->getHelp()->isShown());
    }
    press(Key::Question);
    ASSERT_TRUE(title->getHelp()->isShown());
    // A tap on the start button's place closes the list and starts nothing.
    runner.tap(runner.framesRun() + 1, {320.0f, 500.0f});
    // Sixty frames are as long as the other tests give a scene change, so a start set off by the
    // tap would show up in the check of the running scene.
    runner.run(60);
    EXPECT_FALSE(title->getHelp()->isShown());
    EXPECT_EQ(running(), title);
    EXPECT_EQ(title->getQuitQuestion(), nullptr);
}

TEST_F(FrontEndKeysTest, OnTheRouteMapEscapeAnswersPagesAndQuestionsThenGoesBack) {
    // No page flags are saved here, so the map opens on its pages. The phase is checked before
    // each press, which proves that one key takes away exactly one page.
    MapScene* map = runScene(MapScene::create());
    // The three first pages: Escape and Enter both take them away.
    for (const Key key : {Key::Escape, Key::Enter, Key::Escape}) {
        ASSERT_EQ(map->getPhase(), MapScene::kPhasePages);
        press(key);
    }
    ASSERT_EQ(map->getPhase(), MapScene::kPhaseMenu);
    map->_clickStation(MapScene::kTakao);
    runner.run(30);
    press(Key::Escape);  // "no"
    EXPECT_EQ(map->getDialog(), nullptr);
    EXPECT_EQ(map->getPhase(), MapScene::kPhaseMenu);
    EXPECT_EQ(running(), map);
    // The question is already answered, so this Escape leaves the map.
    press(Key::Escape, 60);
    EXPECT_NE(dynamic_cast<TitleScene*>(running()), nullptr);
}

TEST_F(FrontEndKeysTest, TheRouteMapShowsHowToPlayAndEscapeClosesOnlyThePages) {
    seenMapPages();
    MapScene* map = runScene(MapScene::create());
    ASSERT_NE(map->getHowToButton(), nullptr);
    runner.run(10);
    tap(map->getHowToButton());
    ASSERT_TRUE(map->getHowToPlay()->isShown());
    // While the pages are open Enter turns to the next one, from 0 to 1, and does not reach the
    // map.
    press(Key::Enter, 2);
    EXPECT_EQ(map->getHowToPlay()->getPage(), 1);
    press(Key::Escape, 2);
    EXPECT_FALSE(map->getHowToPlay()->isShown());
    EXPECT_EQ(running(), map) << "not back to the title";
}

TEST_F(FrontEndKeysTest, OnTheRouteMapEnterSaysYesToTheStation) {
    seenMapPages();
    MapScene* map = runScene(MapScene::create());
    ASSERT_EQ(map->getPhase(), MapScene::kPhaseMenu);
    press(Key::Enter);  // nothing asked: nothing happens
    EXPECT_EQ(running(), map);
    map->_clickStation(MapScene::kTakao);
    runner.run(30);
    // Enter accepts the open station question; the longer run covers the change to the game, whose
    // stage must match the station clicked.
    press(Key::Enter, 60);
    auto* game = dynamic_cast<GameScene*>(running());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->stage, MapScene::kTakao);
}

}  // namespace
