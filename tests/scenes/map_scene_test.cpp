// The route map: its pins and buildings from the map's cell codes, the explanation pages once in a
// player's life, the station question with its yes and no, and the way back to the title.

#include "scenes/MapScene.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Language.h"
#include "engine/scene/Director.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "game/GameScene.h"
#include "scenes/TitleScene.h"
#include "sim/TrainManager.h"
#include "support/StationTest.h"
#include "ui/TouchStationObject.h"
#include "ui/UIBtn.h"
#include "ui/UIDialog.h"
#include "world/BuildingObject.h"
#include "world/GameSprite.h"

namespace {

class MapSceneTest : public StationTest {
protected:
    void TearDown() override {
        engine::Director::getInstance()->end();
        TrainManager::deleteInstance();
        engine::setLanguageCode("");
        StationTest::TearDown();
    }
    MapScene* open() {
        MapScene* map = MapScene::create();
        EXPECT_NE(map, nullptr);
        engine::Director::getInstance()->runWithScene(map);
        runner.run(2);
        return map;
    }
    // A tap on the middle of a node, in design space.
    void tap(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        runner.tap(runner.framesRun() + 1, node->convertToWorldSpace({size.width / 2, size.height / 2}));
        runner.run(3);
    }
    void answer(MapScene* map, int button) {
        ASSERT_NE(map->getDialog(), nullptr);
        tap(map->getDialog()->getButton(button));
    }
    void tapMenuItem(engine::Menu* menu, int index) { tap(menu->getChildren()[static_cast<size_t>(index)]); }
    // Drops the cached saved values, as a new launch of the program starts without them.
    static void restartProgram() {
        Lib::SaveParam::deleteInstance();
        engine::UserDefault::destroyInstance();
    }
    // Lets every page that is asked for open and be answered.
    void passThePages(MapScene* map) {
        for (int page = 0; page < 3 && map->getPhase() == MapScene::kPhasePages; ++page) {
            runner.run(40);  // the page's bounce
            answer(map, 0);
        }
        runner.run(2);
    }

    engine::HeadlessRunner runner;
};

TEST_F(MapSceneTest, TheFirstVisitShowsItsThreePagesOnceInAPlayersLife) {
    engine::setLanguageCode("ja");
    MapScene* map = open();
    const std::vector<std::string> expected = {"ようこそ、鉄道会社へ！", "あなたの仕事は", "まずは初級の"};
    for (const std::string& start : expected) {
        ASSERT_EQ(map->getPhase(), MapScene::kPhasePages) << start;
        ASSERT_NE(map->getDialog(), nullptr);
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

    restartProgram();
    map = open();
    EXPECT_EQ(map->getPhase(), MapScene::kPhaseMenu) << "the menu comes in the first frame";
    EXPECT_EQ(map->getDialog(), nullptr);
}

}  // namespace
