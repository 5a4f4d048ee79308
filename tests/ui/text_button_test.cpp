/*
 * Checks outlined texts and buttons first by the sizes, positions and child nodes they report,
 * then by the pixels they leave on a software canvas. An outline is a separate picture drawn from
 * the letters and kept behind them, so the tests follow when it is made, replaced or reused as the
 * string changes. Button tests send touches through the runner and read the presses noted by the
 * receiver. The pixel test draws a single letter and measures the coloured rim outwards from its
 * edges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/RenderTexture.h"
#include "engine/sdl/SoftwareCanvas.h"
#include "engine/text/Label.h"
#include "support/UiTest.h"
#include "ui/Text.h"
#include "ui/UIBtn.h"

namespace {

class Presses : public CallbackDelegate {
public:
    // Noting the button itself instead of a count lets a test check both which button fired and
    // how often.
    void pressed(void* button) { buttons.push_back(static_cast<UIBtn*>(button)); }
    std::vector<UIBtn*> buttons;
};

class TextButtonTest : public UiTest {
protected:
    UIBtn* button(float x, float y) {
        UIBtn* b = UIBtn::create("OK", 30, "button_green.png", engine::Rect(10, 10, 44, 44), &presses,
                                 delegateMethod(&Presses::pressed));
        b->setPosition(x, y);
        scene->addChild(b);
        return b;
    }
    Presses presses;
};

TEST_F(TextButtonTest, AnEmptyTextHasNoOutlineUntilItGetsLetters) {
    Text* text = Text::create("", 30, 2);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getStroke(), nullptr);
    text->setString("42");
    ASSERT_NE(text->getStroke(), nullptr);
    // One step lower in the drawing order puts the outline behind the letters.
    EXPECT_EQ(text->getStroke()->getLocalZOrder(), text->getLabel()->getLocalZOrder() - 1);
    const engine::Size& letters = text->getLabel()->getContentSize();
    // An outline of 2 adds 2 on each side, so 4 in all, cut to whole points: letters 33.6 wide
    // give 37.
    EXPECT_EQ(text->getStroke()->getContentSize(), engine::Size(std::trunc(letters.width + 4), std::trunc(letters.height + 4)));
}

TEST_F(TextButtonTest, TheOutlineIsPlacedOnTheLettersWhateverTheirAnchor) {
    // The outline is centred on the letters, so its shift is 0.5 minus the anchor on each axis:
    // the anchor (0.5, 1) gives (0, -0.5).
    const struct {
        engine::Vec2 anchor;
        engine::Vec2 shift;  // of the outline from the letters' position, in letters' sizes
    } cases[] = {{{0.5f, 0.5f}, {0, 0}}, {{0, 0}, {0.5f, 0.5f}}, {{0.5f, 1}, {0, -0.5f}}, {{1, 0.5f}, {-0.5f, 0}}};
    for (const auto& c : cases) {
        engine::Label* label = engine::Label::create("Ekimae", "rounded-mplus-1c-black-train.ttf", 30);
        label->setAnchorPoint(c.anchor);
        label->setPosition(100, 200);
        engine::RenderTexture* outline = Text::createStroke(label, 3, {0, 0, 0}, 255);
        const engine::Size& size = label->getContentSize();
        EXPECT_EQ(outline->getPosition(),
                  engine::Vec2(100 + c.shift.x * size.width, 200 + c.shift.y * size.height));
        EXPECT_EQ(label->getPosition(), engine::Vec2(100, 200));  // put back after drawing
        EXPECT_EQ(label->getColor(), (engine::Color3B{255, 255, 255}));
        EXPECT_EQ(label->getBlendMode(), engine::BlendMode::Alpha);
        EXPECT_TRUE(outline->getTexture()->isSmooth());
    }
}

TEST_F(TextButtonTest, AReusedOutlineGrowsWithALongerTextAndKeepsItsColourOnSetColor) {
    Text* row = Text::create("1", 30, 2);
    scene->addChild(row);
    row->setAroundColor({0, 0, 255});
    row->setString("Long player name 1234567");
    const engine::Size& letters = row->getLabel()->getContentSize();
    EXPECT_GE(row->getStroke()->getContentSize().width, letters.width + 4);
    EXPECT_EQ(row->getStroke()->getParent(), row);
    EXPECT_EQ(row->getChildrenCount(), 2u);  // the small outline went
    engine::RenderTexture* grown = row->getStroke();
    row->setString("short");
    EXPECT_EQ(row->getStroke(), grown);  // a shorter text reuses it
    row->setColor({255, 0, 0});
    EXPECT_EQ(row->getLabel()->getColor(), (engine::Color3B{255, 0, 0}));
}

TEST_F(TextButtonTest, ButtonsFitTheirTitleAndFireOnlyOnAReleaseOverThem) {
    UIBtn* ok = button(320, 300);
    const engine::Size& title = ok->getTitle()->getContentSize();
    // The margins are 30 left and right of the title and 15 above and below it.
    EXPECT_EQ(ok->getPreferredSize(), engine::Size(title.width + 60, title.height + 30));
    EXPECT_EQ(ok->getTitle()->getFontName(), "rounded-mplus-1c-black-train.ttf");
    runner.run(1);
    // Both drags are planned before a frame runs. The second begins 10 frames after the first,
    // which is over by then, so the single press noted comes from the second.
    const int f = runner.framesRun() + 1;
    runner.drag(f, {320, 300}, {320, 500}, 3);  // pressed, slid off, released outside
    runner.drag(f + 10, {320, 300}, {322, 301}, 2);  // a wobble stays inside
    runner.run(20);
    EXPECT_EQ(presses.buttons, std::vector<UIBtn*>{ok});
}

TEST_F(TextButtonTest, AButtonWithoutItsPictureIsNotMade) {
    EXPECT_EQ(UIBtn::create("OK", 30, "nowhere.png", {}, &presses, delegateMethod(&Presses::pressed)), nullptr);
}

// The outline on the software canvas: letters in their colour with an even rim of the outline
// colour on both sides, nothing beyond.
class OutlinePixelTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Has to follow the base SetUp, which sets 640 x 1136. With the canvas at the same 200 x
        // 100, one design point is one pixel.
        engine::Director::getInstance()->setDesignSize({200, 100});
        canvas = std::make_unique<engine::SoftwareCanvas>(engine::Size(200, 100));
        ASSERT_TRUE(canvas->isValid());
        engine::Director::getInstance()->setClearColor({0, 0, 0, 255});
    }
    void TearDown() override {
        canvas.reset();
        UiTest::TearDown();
    }
    // The limits leave room between the two colours: an even blend such as (128, 127, 0) is
    // neither reddish nor greenish, but it is lit.
    static bool reddish(engine::Color4B c) { return c.r > 200 && c.g < 80; }
    static bool greenish(engine::Color4B c) { return c.g > 150 && c.r < 120; }
    static bool lit(engine::Color4B c) { return c.r + c.g + c.b > 60; }
    std::unique_ptr<engine::SoftwareCanvas> canvas;
};

TEST_F(OutlinePixelTest, TheOutlineSurroundsTheLettersEvenly) {
    Text* text = Text::create("", 60, 4);
    text->setAroundColor({0, 255, 0});
    text->setString("I");
    text->setColor({255, 0, 0});
    text->setPosition(100, 50);
    scene->addChild(text);
    runner.run(2);
    // Saved before the checks, so the picture is there even when they fail.
    if (const char* dir = std::getenv("EKIMAE_TEST_PNG_DIR")) canvas->savePng(std::string(dir) + "/outline.png");
    // The stroke of the I along the middle row.
    int left = -1, right = -1;
    for (int x = 0; x < 200; ++x) {
        if (!reddish(canvas->pixel(x, 50))) continue;
        if (left < 0) left = x;
        right = x;
    }
    // Without any red pixel both ends stay at -1, and the rim loops below would start outside the
    // canvas.
    ASSERT_GT(left, 0);
    ASSERT_GT(right - left, 3);
    int rimLeft = 0, rimRight = 0;
    // The rim: everything lit between the letter and the black background (its inner pixel
    // may blend letter and outline).
    while (lit(canvas->pixel(left - 1 - rimLeft, 50))) ++rimLeft;
    while (lit(canvas->pixel(right + 1 + rimRight, 50))) ++rimRight;
    // Two pixels out steps over the inner one that may be blended.
    EXPECT_TRUE(greenish(canvas->pixel(left - 2, 50)));
    EXPECT_TRUE(greenish(canvas->pixel(right + 2, 50)));
    EXPECT_GE(rimLeft, 2);
    EXPECT_LE(rimLeft, 5);
    EXPECT_LE(std::abs(rimLeft - rimRight), 1) << left << ".." << right << " rims " << rimLeft << " " << rimRight;
    EXPECT_EQ(canvas->pixel(left - 8, 50), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(canvas->pixel(right + 8, 50), (engine::Color4B{0, 0, 0, 255}));
    // Above the top of the letter, the rim too.
    int top = -1;
    // Rows count upwards, so the scan starts at the top row and the first reddish pixel is the
    // upper edge of the letter.
    for (int y = 99; y >= 0 && top < 0; --y) {
        if (reddish(canvas->pixel((left + right) / 2, y))) top = y;
    }
    ASSERT_GT(top, 50);
    EXPECT_TRUE(greenish(canvas->pixel((left + right) / 2, top + 2)));
}

}  // namespace
