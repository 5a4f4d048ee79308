// The route map: its pins and buildings from the map's cell codes, the explanation pages once in a
// player's life, the station question with its yes and no, and the way back to the title.

#include "frontend/MapScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "engine/cache/SpriteFrameCache.h"
#include "engine/platform/Language.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "frontend/TitleScene.h"
#include "game/DailyChallenge.h"
#include "game/GameRecorder.h"
#include "game/GameScene.h"
#include "sim/TrainManager.h"
#include "stage/StageData.h"
#include "support/FrontEndTest.h"
#include "ui/Text.h"
#include "ui/TouchStationObject.h"
#include "ui/UIBtn.h"
#include "ui/UIDialog.h"
#include "world/BuildingObject.h"
#include "world/GameSprite.h"
#include "world/GameSpriteLayer.h"
#include "world/TMXObject.h"

namespace {

class MapSceneTest : public FrontEndTest {
protected:
    // Two frames run before the map is handed over, so a test finds it with its first page or its
    // menu already set up. Calling this again puts a new map in place of the running scene.
    MapScene* open() {
        MapScene* map = MapScene::create();
        EXPECT_NE(map, nullptr);
        engine::Director::getInstance()->runWithScene(map);
        runner.run(2);
        return map;
    }
    // Button 0 is "yes" on a question and the only button used on a page; button 1 is "no". When
    // no dialog is open, the ASSERT leaves only this helper, not the test that called it.
    void answer(MapScene* map, int button) {
        ASSERT_NE(map->getDialog(), nullptr);
        tap(map->getDialog()->getButton(button));
    }
    // Drops the cached saved values, as a new launch of the program starts without them.
    static void restartProgram() {
        // Both objects hold values in memory. With both gone, the next map can know only what was
        // really saved, which is what the tests for a second launch depend on.
        Lib::SaveParam::deleteInstance();
        engine::UserDefault::destroyInstance();
    }
};

TEST_F(MapSceneTest, TheFirstVisitShowsItsThreePagesOnceInAPlayersLife) {
    engine::setLanguageCode("ja");
    MapScene* map = open();
    const std::vector<std::string> expected = {"ようこそ、鉄道会社へ！", "あなたの仕事は", "まずは初級の"};
    for (const std::string& start : expected) {
        ASSERT_EQ(map->getPhase(), MapScene::kPhasePages) << start;
        ASSERT_NE(map->getDialog(), nullptr);
        // rfind with position 0 matches only at the start of the message, so the list needs just
        // the opening words of each page.
        EXPECT_EQ(map->getDialog()->getMessage()->getString().rfind(start, 0), 0u)
            << map->getDialog()->getMessage()->getString();
        EXPECT_EQ(map->getMenu(), nullptr) << "no menu while a page is shown";
        runner.run(40);
        answer(map, 0);
    }
    runner.run(2);
    EXPECT_EQ(map->getPhase(), MapScene::kPhaseMenu);
    EXPECT_EQ(map->getDialog(), nullptr);
    ASSERT_NE(map->getMenu(), nullptr);

    // The pages have been answered by now. Starting over shows that this was saved and not merely
    // remembered by the first map.
    restartProgram();
    map = open();
    EXPECT_EQ(map->getPhase(), MapScene::kPhaseMenu) << "the menu comes in the first frame";
    EXPECT_EQ(map->getDialog(), nullptr);
}

// Each cell's code decides what stands there: 0 is empty, 1 to 99 is a station and 100 or more a
// building. For buildings an odd distance from 100 means mirrored, so 101 is flipped and 102 is
// not.
TEST_F(MapSceneTest, PinsAndBuildingsComeFromTheMapsCellCodes) {
    MapScene* map = open();
    // A second copy of the map is loaded so that the codes are read from the file itself and not
    // from what the scene made of them.
    TMXObject* route = TMXObject::create("map_contest.tmx");
    ASSERT_NE(route, nullptr);
    int pins = 0, buildings = 0, mirroredBuildings = 0;
    // Rows run outside and columns inside because pins and buildings are matched by their index.
    // The scene has to collect them in this same order, or the comparisons pair up the wrong
    // objects.
    for (int row = 0; row < static_cast<int>(route->getMapSize().y); ++row) {
        for (int column = 0; column < static_cast<int>(route->getMapSize().x); ++column) {
            const int code = route->getTiledIndex("flag", column, row);
            if (code >= 100) {
                const BuildingObject* building = map->getBuildings().get(buildings++);
                // The column becomes x and the row becomes z; y is the height and stays 0.
                EXPECT_EQ(building->getPosition(), Vector3(float(column), 0, float(row)));
                EXPECT_EQ(building->getSprite()->isFlippedX(), (code - 100) % 2 == 1) << code;
                mirroredBuildings += building->getSprite()->isFlippedX() ? 1 : 0;
                EXPECT_EQ(building->getSprite()->getScale(), 2.0f);
                continue;
            }
            if (code == 0) continue;
            SCOPED_TRACE("station " + std::to_string(code));
            // This stops the test before get() is asked for a pin that the scene did not create.
            ASSERT_LT(pins, map->getStations().getCount());
            const TouchStationObject* pin = map->getStations().get(pins);
            EXPECT_EQ(map->getStationIds().get(pins), code);
            ++pins;
            // Codes up to 44 carry the "clear" picture, and higher station codes the other one.
            const char* picture = code <= 44 ? "home_clear.png" : "home_none.png";
            EXPECT_EQ(pin->getSprite()->getSpriteFrame(),
                      engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture));
            // The tile under the pin decides its side. On "bg" tile 2 the pin is mirrored and
            // moves half a cell along x, otherwise half a cell along z: at column 6, row 9 that is
            // (5.5, 0, 9) or (6, 0, 8.5).
            const bool mirrored = route->getTiledIndex("bg", column, row) == 2;
            EXPECT_EQ(pin->getSprite()->isFlippedX(), mirrored);
            EXPECT_EQ(pin->getPosition(), mirrored ? Vector3(column - 0.5f, 0, float(row))
                                                   : Vector3(float(column), 0, row - 0.5f));
            EXPECT_EQ(pin->getSprite()->getParent(), static_cast<engine::Node*>(map->getLayer()->getBand(0, 0)));
        }
    }
    // The loop only proves that each code has its object. The equal totals prove that the scene
    // has no extra pins, and the next line does the same for buildings.
    EXPECT_EQ(pins, map->getStations().getCount());
    EXPECT_EQ(buildings, map->getBuildings().getCount());
    EXPECT_GT(pins, 40) << "the route map has a pin at every station";
    // Without a mirrored building in the map, the flip check above would never have seen its true
    // case.
    EXPECT_GT(mirroredBuildings, 0);
    // The layer holding the codes is data, so it must exist in the file but stay hidden on the
    // floor map that is drawn.
    EXPECT_FALSE(route->getLayer("flag") && map->getLayer()->getFloorMap(0)->getLayer("flag")->isVisible());
}

TEST_F(MapSceneTest, TheStationFadingOutKeepsTheProjectionUntilTheFadeIsOver) {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    runner.run(1);
    // The projection is one shared object that the leaving scene still draws with. The sizes set
    // here play the part of the old station, and they differ from the route map's so that a change
    // too early is noticed.
    QuarterViewManager* view = QuarterViewManager::getInstance();
    view->setMapDataSize(Vector2(30, 40));
    view->setTilePixelSize(Vector2(128, 64));
    MapScene* map = MapScene::create();
    ASSERT_NE(map, nullptr);
    // Creating the map must leave the projection alone, since the old scene is still the one on
    // screen.
    EXPECT_EQ(view->getMapDataSize(), Vector2(30, 40));
    engine::Director::getInstance()->replaceScene(map, 0.5f);
    // Ten frames in, the half second fade is still running and the old sizes must hold. After 30
    // more it is over, and the sizes of the route map have to be in place.
    runner.run(10);
    EXPECT_TRUE(engine::Director::getInstance()->isInTransition());
    EXPECT_EQ(view->getMapDataSize(), Vector2(30, 40));
    runner.run(30);
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
    TMXObject* route = TMXObject::create("map_contest.tmx");
    EXPECT_EQ(view->getMapDataSize(), route->getMapSize());
    EXPECT_EQ(view->getTilePixelSize(), route->getTileSize());
}

// From here the pages have been seen: the menu is there from the first frame.
class MapMenuTest : public MapSceneTest {
protected:
    // The three pages are marked as seen and saved before the cached values are dropped, so the
    // map reads the marks the way a later launch would. Without the save they would be lost in the
    // restart.
    void SetUp() override {
        MapSceneTest::SetUp();
        for (const char* page : {"map_init0", "map_init1", "map_init2"}) Lib::SaveParam::getInstance()->set(page, 1);
        Lib::SaveParam::getInstance()->save();
        restartProgram();
    }
    engine::Node* stationButton(MapScene* map, int stage) {
        // The menu lists Shibuya first, then Nakano, then Takao, the reverse of the tabs on the
        // legend board. Any other stage ends up at index 2, so only these three constants should
        // be passed.
        const int index = stage == MapScene::kShibuya ? 0 : stage == MapScene::kNakano ? 1 : 2;
        return map->getMenu()->getChildren()[static_cast<size_t>(index)];
    }
};

TEST_F(MapMenuTest, YesOnAStationOpensItsGame) {
    for (const int stage : {MapScene::kTakao, MapScene::kNakano, MapScene::kShibuya}) {
        SCOPED_TRACE(stage);
        MapScene* map = open();
        ASSERT_EQ(map->getPhase(), MapScene::kPhaseMenu);
        tap(stationButton(map, stage));
        ASSERT_EQ(map->getPhase(), MapScene::kPhaseQuestion);
        EXPECT_EQ(map->getChosenStation(), stage);
        // The menu is hidden as long as the question is open, so its buttons cannot be seen behind
        // the dialog.
        EXPECT_FALSE(map->getMenu()->isVisible());
        runner.run(40);
        answer(map, 0);
        runner.run(40);  // the fade
        auto* game = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->stage, stage);
        // Ending the director clears away the game scene, so the next station begins with a map of
        // its own.
        engine::Director::getInstance()->end();
    }
}

TEST_F(MapMenuTest, EachStationButtonShowsThatStationsBestScore) {
    // Results kept out of order still show the best of them; a station never played shows 0.
    for (const auto& [key, value] : {std::pair{"result110", 77}, std::pair{"result111", 90}, std::pair{"result370", 412}}) {
        // The two keys beginning with result11 both count for Nakano, so its best is the larger of
        // 77 and 90. Shibuya has the single result 412, and Takao has none and shows 0.
        Lib::SaveParam::getInstance()->set(key, value);
    }
    Lib::SaveParam::getInstance()->save();
    for (const char* language : {"ja", "en"}) {
        SCOPED_TRACE(language);
        engine::setLanguageCode(language);
        // Each language starts from the saved results and not from values cached in the round
        // before.
        restartProgram();
        MapScene* map = open();
        const bool japanese = std::string(language) == "ja";
        const std::pair<int, const char*> expected[] = {{MapScene::kShibuya, japanese ? "ベスト 412人" : "Best 412"},
                                                        {MapScene::kNakano, japanese ? "ベスト 90人" : "Best 90"},
                                                        {MapScene::kTakao, japanese ? "ベスト 0人" : "Best 0"}};
        for (const auto& [stage, words] : expected) {
            // The score text is found by its tag among the button's children, and the cast gives
            // null if that child is not a Text.
            auto* best = dynamic_cast<Text*>(stationButton(map, stage)->getChildByTag(MapScene::kTagBestScore));
            ASSERT_NE(best, nullptr) << stage;
            EXPECT_EQ(best->getLabel()->getString(), words);
        }
        engine::Director::getInstance()->end();
    }
}

TEST_F(MapMenuTest, TheDailyButtonShowsTodaysBestAndAsksBeforeItOpensTodaysStationOnItsSeed) {
    engine::setLanguageCode("en");
    // The station, the seed and the date are taken from the same function as the game's, so the
    // test holds on whatever day it runs.
    const DailyChallenge today = todaysChallenge();
    keepDailyScore(today.date, 321);
    restartProgram();
    MapScene* map = open();
    ASSERT_NE(map->getDailyButton(), nullptr);
    EXPECT_EQ(map->getDailyButton()->getTitle()->getString(), "Daily station  best 321");
    // It names the station and asks, as the station buttons do; "no" leaves the map as it was.
    std::string name = StageData::Param::getMapName(today.stage, true);
    // The question writes the station's name in capitals, so the name is converted before the
    // search. The lambda takes an unsigned char because toupper is undefined for negative values
    // other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    // "No" has to come first, because "yes" leaves the map and there would be no button left to
    // tap.
    for (int answered : {1, 0}) {
        tap(map->getDailyButton());
        ASSERT_NE(map->getDialog(), nullptr);
        EXPECT_EQ(map->getChosenStation(), today.stage);
        const std::string question = map->getDialog()->getMessage()->getString();
        EXPECT_NE(question.find("Daily station"), std::string::npos) << question;
        EXPECT_NE(question.find(name), std::string::npos) << question;
        runner.run(40);
        answer(map, answered);
        if (answered == 1) {
            runner.run(30);
            EXPECT_EQ(map->getDialog(), nullptr);
            EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), map);
            EXPECT_TRUE(map->getDailyButton()->isVisible());
        }
    }
    runner.run(40);  // the fade
    auto* game = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->stage, today.stage);
    // The right station is not enough: the game must also run on the seed of the day, or players
    // would not meet the same challenge.
    EXPECT_EQ(GameRecorder::currentSeed(), today.seed);
    engine::Director::getInstance()->end();
}

TEST_F(MapMenuTest, NoLeavesTheMapAsItWasAndAllowsAnotherChoice) {
    MapScene* map = open();
    tap(stationButton(map, MapScene::kShibuya));
    runner.run(40);
    answer(map, 1);
    runner.run(30);
    EXPECT_EQ(map->getPhase(), MapScene::kPhaseMenu);
    EXPECT_EQ(map->getDialog(), nullptr);
    EXPECT_TRUE(map->getMenu()->isVisible());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), map);
    // A second question proves that "no" reset the phase and not just the picture, and the choice
    // must now be Nakano instead of Shibuya.
    tap(stationButton(map, MapScene::kNakano));
    EXPECT_EQ(map->getChosenStation(), MapScene::kNakano);
    EXPECT_NE(map->getDialog(), nullptr);
}

TEST_F(MapMenuTest, WhileAQuestionIsOpenNeitherAnotherStationNorBackDoesAnything) {
    MapScene* map = open();
    tap(stationButton(map, MapScene::kTakao));
    UIDialog* question = map->getDialog();
    ASSERT_NE(question, nullptr);
    // The handlers are called directly because the hidden menu would not pass on a tap. What is
    // tested is the scene's own refusal while a question is open.
    map->_clickStation(MapScene::kShibuya);
    map->_clickBack(nullptr);
    runner.run(40);
    // The pointers are compared, so closing the question and opening an identical one would fail
    // as well.
    EXPECT_EQ(map->getDialog(), question) << "never a second dialog";
    EXPECT_EQ(map->getChosenStation(), MapScene::kTakao);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), map);
}

// Pins only mark the stations; a station is chosen through the menu, so the phase must stay as it
// was.
TEST_F(MapMenuTest, TappingAPinDoesNothing) {
    MapScene* map = open();
    const TouchStationObject* pin = map->getStations().get(0);
    tap(pin->getSprite());
    runner.run(10);
    EXPECT_EQ(map->getPhase(), MapScene::kPhaseMenu);
    EXPECT_EQ(map->getDialog(), nullptr);
}

TEST_F(MapMenuTest, BackLeadsToTheTitleOnceEvenWhenPressedAgainDuringTheFade) {
    MapScene* map = open();
    map->_clickBack(nullptr);
    runner.run(1);
    // The title counts as the running scene one frame after the press, while the fade is still
    // going on. The pointer is kept to compare with at the end.
    engine::Scene* title = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(dynamic_cast<TitleScene*>(title), nullptr);
    // The map still exists during the fade and can be called. After the 40 frames below it is
    // gone, so the pointer must not be used from there on.
    map->_clickBack(nullptr);
    map->_clickStation(MapScene::kTakao);
    EXPECT_EQ(map->getDialog(), nullptr) << "no question on a map that is leaving";
    runner.run(40);  // the map is gone after the fade
    // It has to be the same object: a second press that was obeyed would have put another title
    // scene in its place.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), title);
}

TEST_F(MapMenuTest, AnEnglishDeviceGetsEnglishButtonsAndQuestions) {
    engine::setLanguageCode("en");
    MapScene* map = open();
    tap(stationButton(map, MapScene::kNakano));
    ASSERT_NE(map->getDialog(), nullptr);
    EXPECT_EQ(map->getDialog()->getMessage()->getString(), "[NORMAL]\nIs play NAKANO Station?");
    // A fresh item made from the English picture supplies the expected size, so the test needs no
    // fixed numbers and follows the picture if it is redrawn.
    auto* english = engine::MenuItemImage::create("button1_en.png", "button1_en.png", nullptr);
    EXPECT_EQ(static_cast<const engine::Node*>(stationButton(map, MapScene::kNakano))->getContentSize(),
              english->getContentSize());
}

}  // namespace
