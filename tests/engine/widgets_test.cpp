// Menus, push buttons and table views driven by scripted touches.
#include <gtest/gtest.h>

#include "engine/cache/TextureCache.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableView.h"
#include "support/CanvasTest.h"

using namespace engine;

namespace {

// Counts the touches that reach it, behind everything else.
class Backstop : public TargetedTouchHandler {
public:
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class WidgetTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // Pictures by name: a 100 × 40 button and its pressed look.
        for (const char* name : {"button.png", "button_select.png"}) {
            TextureCache::getInstance()->addTexture(name, picture(100, 40, [](int, int) { return Color4B{}; }));
        }
        Director::getInstance()->getTouchDispatcher()->addTargetedHandler(&backstop, 100, true);
        runner.run(1);
    }
    MenuItemImage* item(int* presses) {
        return MenuItemImage::create("button.png", "button_select.png", [presses](Ref*) { ++*presses; });
    }
    HeadlessRunner runner;
    Backstop backstop;
};

TEST_F(WidgetTest, AMenuStacksItsItemsAndCallsTheOneReleasedOn) {
    int first = 0, second = 0;
    Menu* menu = Menu::create({item(&first), item(&second)});
    menu->alignItemsVertically();
    scene->addChild(menu);
    // Centred on the screen, 5 points apart: centres at 568 ± 22.5.
    EXPECT_EQ(menu->getChildren()[0]->getPosition(), Vec2(0, 22.5f));
    EXPECT_EQ(menu->getChildren()[1]->getPosition(), Vec2(0, -22.5f));

    runner.tap(runner.framesRun() + 1, {320, 590});
    runner.run(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(backstop.began, 0);  // the menu swallowed it

    // Pressed, then slid off the menu before the release: nothing.
    const int start = runner.framesRun() + 1;
    runner.touchBegan(start, 0, {320, 546});
    runner.touchMoved(start + 1, 0, {320, 700});
    runner.touchEnded(start + 2, 0, {320, 700});
    runner.run(4);
    EXPECT_EQ(second, 0);

    // A touch beside the items goes on to others; a hidden menu takes nothing.
    runner.tap(runner.framesRun() + 1, {100, 590});
    menu->setVisible(false);
    runner.tap(runner.framesRun() + 3, {320, 590});
    runner.run(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(backstop.began, 2);

    menu->setVisible(true);
    menu->alignItemsHorizontallyWithPadding(20);
    EXPECT_EQ(menu->getChildren()[0]->getPosition(), Vec2(-60, 0));
}

TEST_F(WidgetTest, APushButtonReportsOnlyAReleaseInside) {
    Scale9Sprite* background = Scale9Sprite::create("button.png", {}, Rect(10, 10, 80, 20));
    ASSERT_NE(background, nullptr);
    ControlButton* button = ControlButton::create();
    button->setBackgroundSprite(background);
    button->setPreferredSize({200, 80});
    button->setPosition(320, 568);
    scene->addChild(button);
    EXPECT_EQ(button->getContentSize(), Size(200, 80));
    EXPECT_EQ(background->getPreferredSize(), Size(200, 80));

    int upInside = 0, upOutside = 0;
    button->addHandler(ControlEvent::TouchUpInside, [&](ControlButton*, ControlEvent) { ++upInside; });
    button->addHandler(ControlEvent::TouchUpOutside, [&](ControlButton*, ControlEvent) { ++upOutside; });

    runner.drag(runner.framesRun() + 1, {300, 560}, {380, 590}, 3);  // stays on the button
    runner.run(6);
    EXPECT_EQ(upInside, 1);

    runner.drag(runner.framesRun() + 1, {300, 560}, {300, 700}, 3);  // slides off
    runner.run(6);
    EXPECT_EQ(upInside, 1);
    EXPECT_EQ(upOutside, 1);
    EXPECT_FALSE(button->isHighlighted());

    button->setScale(0);  // a closed dialog's button
    runner.tap(runner.framesRun() + 1, {320, 568});
    runner.run(3);
    EXPECT_EQ(upInside, 1);
}

// A list of numbered cells that counts how many it had to build.
class Numbers : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Numbers(int n) : count(n) {}
    std::ptrdiff_t numberOfCellsInTableView(TableView*) override { return count; }
    Size cellSizeForTable(TableView*) override { return {600, 48}; }
    TableViewCell* tableCellAtIndex(TableView* table, std::ptrdiff_t idx) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++built;
        }
        cell->setTag(static_cast<int>(idx));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

    int count;
    int built = 0;
    std::vector<std::ptrdiff_t> touched;
};

class TableViewTest : public WidgetTest {
protected:
    TableView* makeTable(Numbers& data) {
        TableView* table = TableView::create(&data, {600, 420});
        table->setDelegate(&data);
        table->setVerticalFillOrder(VerticalFillOrder::TopDown);
        table->setPosition(20, 350);
        table->setTouchPriority(-128);
        table->reloadData();
        scene->addChild(table);
        return table;
    }
    float offset(TableView* table) { return table->getContentOffset().y; }
};

TEST_F(TableViewTest, FillsFromTheTopAndReusesCellsWhileDragged) {
    Numbers data(50);
    TableView* table = makeTable(data);
    // 420 points show cells 0 to 8 (the ninth in part), cell 0 at the top.
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace({0, 48}).y, 770.0f);
    EXPECT_EQ(table->cellAtIndex(9), nullptr);
    EXPECT_EQ(data.built, 9);
    const float top = offset(table);
    EXPECT_EQ(top, table->minOffsetY());

    // Drag up 300 points slowly, then hold still before lifting: the list follows exactly.
    const int start = runner.framesRun() + 1;
    runner.touchBegan(start, 0, {300, 400});
    for (int i = 1; i <= 30; ++i) runner.touchMoved(start + i, 0, {300, 400.0f + 10.0f * static_cast<float>(i)});
    runner.touchEnded(start + 40, 0, {300, 700});
    runner.run(45);
    EXPECT_EQ(offset(table), top + 300);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_NE(table->cellAtIndex(7), nullptr);
    EXPECT_NE(table->cellAtIndex(14), nullptr);
    EXPECT_LE(data.built, 11);  // cells that left at the top came back at the bottom
    EXPECT_EQ(backstop.began, 0);
    EXPECT_TRUE(data.touched.empty());  // a drag is not a tap
}

TEST_F(TableViewTest, AFlickGlidesOnAndAnOverscrollSpringsBack) {
    Numbers data(50);
    TableView* table = makeTable(data);
    const float top = offset(table);
    runner.drag(runner.framesRun() + 1, {300, 400}, {300, 600}, 5);  // 40 points a frame
    runner.run(7);
    const float released = offset(table);
    runner.run(20);
    EXPECT_GT(offset(table), released + 100);  // still gliding after the finger left
    EXPECT_TRUE(runner.runUntil([&] { return !table->isMoving(); }, 600));
    const float rest = offset(table);
    runner.run(10);
    EXPECT_EQ(offset(table), rest);

    // Pulled down past the top: it moves at half the finger's speed, then springs back.
    table->setContentOffset({0, top});
    const int start = runner.framesRun() + 1;
    runner.touchBegan(start, 0, {300, 600});
    runner.touchMoved(start + 1, 0, {300, 540});
    runner.touchMoved(start + 2, 0, {300, 500});
    runner.touchEnded(start + 12, 0, {300, 500});
    runner.run(3);
    EXPECT_LT(offset(table), top);
    EXPECT_GT(offset(table), top - 100);
    EXPECT_TRUE(runner.runUntil([&] { return offset(table) == top; }, 120));
}

TEST_F(TableViewTest, ATapReportsTheCellAndTheTableTakesOnlyItsOwnArea) {
    Numbers data(3);
    TableView* table = makeTable(data);
    EXPECT_EQ(table->minOffsetY(), table->maxOffsetY());  // too short to scroll
    runner.tap(runner.framesRun() + 1, {300, 770 - 48 - 10});
    runner.tap(runner.framesRun() + 3, {300, 200});  // below the table
    runner.run(5);
    ASSERT_EQ(data.touched.size(), 1u);
    EXPECT_EQ(data.touched[0], 1);
    EXPECT_EQ(backstop.began, 1);
}

TEST_F(TableViewTest, CellsAreDrawnOnlyInsideTheTable) {
    openCanvas(640, 1136);
    Numbers data(50);
    TableView* table = makeTable(data);
    for (std::ptrdiff_t i = 0; i < 12; ++i) {
        if (TableViewCell* cell = table->cellAtIndex(i)) {
            Sprite* fill = Sprite::createWithTexture(picture(600, 60, [](int, int) { return Color4B{255, 0, 0, 255}; }));
            fill->setAnchorPoint({0, 0});
            fill->setPosition(0, -6);  // taller than the cell: spills over its neighbours
            cell->addChild(fill);
        }
    }
    frame();
    EXPECT_EQ(pixel(300, 360).r, 255);
    EXPECT_EQ(pixel(300, 769).r, 255);
    EXPECT_EQ(pixel(300, 771).r, 0);
    EXPECT_EQ(pixel(300, 348).r, 0);
    EXPECT_EQ(pixel(10, 500).r, 0);
}

}  // namespace
