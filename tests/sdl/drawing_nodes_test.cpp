// Pixel tests of the drawing nodes beyond the plain sprite: text, nine-slice panels, off-screen
// targets and sprite batches.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/text/FontCache.h"
#include "engine/text/Label.h"
#include "support/CanvasTest.h"

using namespace engine;

namespace {

// Builds small scenes on a canvas and reads single pixels back, with y counted upwards from the
// bottom as in the node positions. Pictures are made in code from flat colours or simple patterns,
// so the expected colour at a place follows from the layout. Text has no such exact pixels, and
// its tests use font metrics, loose bounds and pixel counts instead. Tests with a render target
// draw into it between beginWithClear() and end(), before frame() draws the scene that shows it.
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

class DrawingNodesTest : public CanvasTest {
protected:
    void TearDown() override {
        // The next test starts with a new font cache, so fonts loaded by one test do not carry
        // over to another.
        FontCache::destroyInstance();
        CanvasTest::TearDown();
    }
    // Asks SDL_ttf for the height of the same font, so the expected sizes hold for whatever font
    // kTestFont names.
    int lineHeight(int size) { return TTF_FontHeight(FontCache::getInstance()->font(kTestFont, size)); }
    // Pixels in the rectangle whose red channel is above 128.
    int redPixels(int x0, int y0, int x1, int y1) {
        int count = 0;
        // The right and top limits are exclusive, so rectangles that share an edge do not count
        // its pixels twice, and an empty rectangle gives 0.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) count += pixel(x, y).r > 128 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(DrawingNodesTest, ALabelMeasuresItsTextAndWrapsToAFixedWidth) {
    openCanvas(320, 240);
    Label* line = Label::create("Hello", kTestFont, 30);
    ASSERT_NE(line, nullptr);
    const Size one = line->getContentSize();
    EXPECT_EQ(one.height, lineHeight(30));
    EXPECT_GT(one.width, 40.0f);
    EXPECT_LT(one.width, 120.0f);

    // Japanese wraps between characters; the block is as wide as the wrap width.
    Label* block = Label::create("駅に赴任しますか？駅に赴任しますか？駅に赴任しますか？", kTestFont, 30);
    // Read before the wrap width is set. More than 600 wide cannot fit in two lines of 300, which
    // is why at least three are needed below.
    const float unwrapped = block->getContentSize().width;
    // The height of 0 sets no fixed height; the block grows with its lines, as the check for three
    // line heights shows.
    block->setDimensions(300, 0);
    EXPECT_GT(unwrapped, 600.0f);
    EXPECT_EQ(block->getContentSize().width, 300.0f);
    EXPECT_EQ(block->getContentSize().height, 3.0f * lineHeight(30));

    // Newlines break lines without a wrap width.
    Label* lines = Label::create("[EASY]\nIs play TAKAO Station?", kTestFont, 20);
    EXPECT_EQ(lines->getContentSize().height, 2.0f * lineHeight(20));

    // Empty text gives a valid node of no size, not even one line high, and the node takes a size
    // once text is set.
    Label* empty = Label::create("", kTestFont, 30);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    empty->setString("42");
    EXPECT_GT(empty->getContentSize().width, 0.0f);
}

TEST_F(DrawingNodesTest, ALabelIsDrawnInItsFillColourInsideItsBox) {
    openCanvas(320, 120);
    Label* label = Label::create("MMMM", kTestFont, 40);
    label->setColor({255, 0, 0});
    label->setAnchorPoint({0, 0});
    label->setPosition(20, 30);
    scene->addChild(label);
    frame();
    const Size size = label->getContentSize();
    const int right = 20 + static_cast<int>(size.width);
    const int top = 30 + static_cast<int>(size.height);
    EXPECT_GT(redPixels(20, 30, right, top), 200);
    // The bands below, above and to the right of the box. They overlap in the corners, which does
    // no harm because the sum must be 0.
    EXPECT_EQ(redPixels(0, 0, 320, 30) + redPixels(0, top, 320, 120) + redPixels(right, 0, 320, 120), 0);
    EXPECT_EQ(pixel(right - 10, 30 + static_cast<int>(size.height / 2)).g, 0);  // tinted, not white
}

TEST_F(DrawingNodesTest, AMissingFontDrawsNothingAndIsReportedOnce) {
    openCanvas(64, 64);
    // Both labels ask for the same font and size, so a report for each request would give two
    // lines in the log.
    Label* a = Label::create("text", "no-such-font.ttf", 20);
    Label* b = Label::create("more", "no-such-font.ttf", 20);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(b->getContentSize(), Size(0, 0));
    int reports = 0;
    for (const std::string& line : logLines) reports += line.find("no-such-font.ttf") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

// A 30 × 30 panel picture with 10-pixel borders: red corners, green edges, a blue centre.
Texture* panelPicture() {
    return CanvasTest::picture(30, 30, [](int x, int y) {
        // Borders are 0 to 9 and 20 to 29 on each axis. (5, 5) lies in both borders and is red,
        // (15, 5) in one and is green, (15, 15) in none and is blue.
        const bool edgeX = x < 10 || x >= 20;
        const bool edgeY = y < 10 || y >= 20;
        if (edgeX && edgeY) return kRed;
        return edgeX || edgeY ? kGreen : kBlue;
    });
}

TEST_F(DrawingNodesTest, NineSliceCornersKeepTheirSizeAtAnyPreferredSize) {
    openCanvas(200, 200);
    auto* panel = createObjectWith<Scale9Sprite>([](Scale9Sprite& s) {
        // The second rectangle is the centre slice. It matches the blue square, so the slices meet
        // exactly where the colours change.
        return s.initWithSpriteFrame(SpriteFrame::create(panelPicture(), Rect(0, 0, 30, 30)), Rect(10, 10, 10, 10));
    });
    ASSERT_NE(panel, nullptr);
    panel->setAnchorPoint({0, 0});
    panel->setPosition(20, 20);
    scene->addChild(panel);

    for (const Size size : {Size(60, 40), Size(150, 120)}) {
        panel->setPreferredSize(size);
        frame();
        const int left = 20, bottom = 20;
        // Right and top are the first pixels outside the panel. At 60 × 40 they are 80 and 60, so
        // the top right corner starts at (70, 50).
        const int right = left + static_cast<int>(size.width), top = bottom + static_cast<int>(size.height);
        // Each corner is exactly 10 pixels square; the edge starts right after it.
        for (const auto& [cx, cy] : {std::pair{left, bottom}, {right - 10, bottom}, {left, top - 10}, {right - 10, top - 10}}) {
            EXPECT_EQ(pixel(cx, cy), kRed) << size.width;
            EXPECT_EQ(pixel(cx + 9, cy + 9), kRed) << size.width;
        }
        // With the red checks above, these fix the size of the bottom left and top right corners:
        // one pixel more or less and a check fails.
        EXPECT_EQ(pixel(left + 10, bottom), kGreen);
        EXPECT_EQ(pixel(left, bottom + 10), kGreen);
        EXPECT_EQ(pixel(right - 11, top - 1), kGreen);
        EXPECT_EQ(pixel(left + 10, bottom + 10), kBlue);
        EXPECT_EQ(pixel(right - 11, top - 11), kBlue);
        EXPECT_EQ(pixel(right, bottom), (Color4B{0, 0, 0, 255}));
    }

    // Smaller than two corners: the corners shrink and nothing else shows.
    panel->setPreferredSize({10, 10});
    frame();
    // The panel now covers 20 to 29 on both axes, which leaves at most 5 pixels for each corner,
    // so both ends of the diagonal are red.
    EXPECT_EQ(pixel(20, 20), kRed);
    EXPECT_EQ(pixel(29, 29), kRed);
    EXPECT_EQ(pixel(30, 30), (Color4B{0, 0, 0, 255}));
}

TEST_F(DrawingNodesTest, AnAdditiveOutlineDrawnThroughARenderTargetSurroundsThePicture) {
    // The outline recipe of the game's text: the picture drawn 24 times around a circle, in the
    // outline colour and additively, into a target two radii larger; the picture itself on top.
    openCanvas(64, 64, kBlue);
    constexpr int kRadius = 3;
    Sprite* glyph = Sprite::createWithTexture(picture(10, 10, [](int, int) { return kWhite; }));
    glyph->setColor({255, 0, 0});
    glyph->setBlendMode(BlendMode::Additive);
    // 16 × 16: a copy shifted by up to 3 pixels in any direction still fits.
    RenderTexture* outline = RenderTexture::create(10 + 2 * kRadius, 10 + 2 * kRadius);
    ASSERT_NE(outline, nullptr);
    outline->beginWithClear({0, 0, 0, 0});
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const float a = static_cast<float>(degrees) * 0.017453292f;
        // The middle of the target is 5 + 3 = 8. At 0 degrees the copy is centred on (8, 11) and
        // covers y from 6 up to 16, just reaching the top edge.
        glyph->setPosition(5 + kRadius + std::sin(a) * kRadius, 5 + kRadius + std::cos(a) * kRadius);
        outline->visit(glyph);
    }
    outline->end();
    outline->getTexture()->setSmooth(true);
    outline->setPosition(32, 32);
    scene->addChild(outline);
    // A second, untinted sprite, since the first is red and additive. It is added after the
    // outline and so drawn over it.
    Sprite* letter = Sprite::createWithTexture(picture(10, 10, [](int, int) { return kWhite; }));
    letter->setPosition(32, 32);
    scene->addChild(letter);
    frame();
    keepPicture("outline");

    // The letter covers 27 to 36 on both axes and the target 24 to 39. The red samples lie between
    // those limits, the blue ones outside the target.
    EXPECT_EQ(pixel(32, 32), kWhite);                    // the letter on top
    EXPECT_EQ(pixel(32, 38).r, 255);                      // a ring of outline colour around it
    EXPECT_EQ(pixel(32, 38).b, 0);
    EXPECT_EQ(pixel(25, 32).r, 255);
    EXPECT_EQ(pixel(39, 32).r, 255);
    EXPECT_EQ(pixel(32, 25).r, 255);
    EXPECT_EQ(pixel(32, 41), kBlue);                      // and nothing beyond the radius
    EXPECT_EQ(pixel(22, 32), kBlue);
}

TEST_F(DrawingNodesTest, ARenderTargetShowsWhatWasLastDrawnIntoIt) {
    // Solid and clear pixels in a pattern that no flip or shift maps onto itself, so the target's
    // pixels drawn at one place must match the picture's own drawn at another.
    openCanvas(64, 64, {90, 90, 90, 255});
    const auto pattern = [](int seed) {
        return picture(12, 10, [seed](int x, int y) {
            if ((x + y * seed) % 5 == 0) return Color4B{0, 0, 0, 0};
            // The largest values are 220, 232 and 255, so no channel wraps round in the cast.
            return Color4B{static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 25 + seed),
                           static_cast<std::uint8_t>(255 - x * y), 255};
        });
    };
    RenderTexture* target = RenderTexture::create(12, 10);
    ASSERT_NE(target, nullptr);
    target->setPosition(10, 9);  // its middle: the picture's bottom left at (4, 4)
    scene->addChild(target);
    Sprite* direct = Sprite::create();
    direct->setAnchorPoint({0, 0});
    direct->setPosition(30, 40);
    scene->addChild(direct);
    for (int seed : {3, 7}) {
        SCOPED_TRACE(seed);
        Texture* drawn = pattern(seed);
        Sprite* source = Sprite::createWithTexture(drawn);
        source->setAnchorPoint({0, 0});
        // Without the clear, the first pattern would show through the second. Pixel (3, 1) is
        // solid for seed 3, as 6 % 5 is 1, but clear for seed 7, as 10 % 5 is 0.
        target->beginWithClear({0, 0, 0, 0});
        target->visit(source);
        target->end();
        // The same texture drawn straight to the canvas is the reference, so no expected colours
        // need to be written down.
        direct->setSpriteFrame(SpriteFrame::create(drawn, Rect(0, 0, 12, 10)));
        frame();
        int differing = 0;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 12; ++x) differing += pixel(4 + x, 4 + y) == pixel(30 + x, 40 + y) ? 0 : 1;
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(DrawingNodesTest, AnOutlinedLabelShowsDarkEdgesAroundLightLetters) {
    openCanvas(320, 100, {150, 150, 150, 255});
    constexpr int kStroke = 3;
    Label* label = Label::create("駅前 Ekimae", kTestFont, 40);
    const Size size = label->getContentSize();
    RenderTexture* outline = RenderTexture::create(static_cast<int>(size.width) + 2 * kStroke,
                                                   static_cast<int>(size.height) + 2 * kStroke);
    // Adding black leaves the target's colours at 0, so dark edges can show on the grey only if
    // the additive drawing also raises the target's alpha.
    label->setColor({0, 0, 0});
    label->setBlendMode(BlendMode::Additive);
    outline->beginWithClear({0, 0, 0, 0});
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const float a = static_cast<float>(degrees) * 0.017453292f;
        label->setPosition(size.width / 2 + kStroke + std::sin(a) * kStroke, size.height / 2 + kStroke + std::cos(a) * kStroke);
        outline->visit(label);
    }
    outline->end();
    // The label that served as the stamp now becomes the letters, so its colour, blend mode and
    // position must all be set again before it joins the scene.
    label->setColor({255, 255, 255});
    label->setBlendMode(BlendMode::Alpha);
    label->setPosition(160, 50);
    outline->setPosition(160, 50);
    scene->addChild(outline);
    scene->addChild(label);
    frame();
    keepPicture("outlined_label");

    int dark = 0, light = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 320; ++x) {
            const Color4B c = pixel(x, y);
            // The background of 150 falls in neither class, so only the outline and the letters
            // are counted.
            dark += c.r < 40 ? 1 : 0;
            light += c.r > 220 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 300);
    EXPECT_GT(dark, light / 2);  // the edge band around every letter
    EXPECT_EQ(pixel(2, 2).r, 150);
}

TEST_F(DrawingNodesTest, ABatchDrawsItsSpritesInOneCallAndRefusesOtherPictures) {
    openCanvas(64, 64);
    Texture* sheet = picture(8, 8, [](int x, int) { return x < 4 ? kRed : kGreen; });
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet, 16);
    ASSERT_NE(batch, nullptr);
    for (int i = 0; i < 6; ++i) {
        Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::create(sheet, Rect(i % 2 ? 4 : 0, 0, 4, 8)));
        // Centres are 8 apart and sprites 4 wide: the first covers x from 2 to 5 and is red, the
        // second 10 to 13 and is green.
        s->setPosition(4 + 8 * i, 10);
        // The z orders fall from 6 to 1, the reverse of the order of adding, and the batch must
        // still need just one draw call.
        batch->addChild(s, 6 - i);
    }
    // This sprite has a texture of its own, so the batch refuses it: the count stays at 6 and the
    // log gets a line.
    batch->addChild(Sprite::createWithTexture(picture(4, 4, [](int, int) { return kBlue; })));
    EXPECT_EQ(batch->getChildrenCount(), 6u);
    EXPECT_FALSE(logLines.empty());
    scene->addChild(batch);
    frame();
    EXPECT_EQ(canvas->renderer().stats().drawCalls, 1);
    EXPECT_EQ(pixel(3, 10), kRed);
    EXPECT_EQ(pixel(11, 10), kGreen);
}

}  // namespace
