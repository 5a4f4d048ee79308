#include <gtest/gtest.h>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SoftwareCanvas.h"
#include "support/CanvasTest.h"

using namespace engine;

namespace {

// A texture whose left half is red and right half is blue, so flips show.
Texture* halves(int w, int h) {
    return CanvasTest::picture(w, h, [w](int x, int) {
        return x < w / 2 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255};
    });
}

class RenderTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        openCanvas(64, 64);
    }
};

TEST_F(RenderTest, ASpriteSitsOnItsAnchorAndMirrorsWhenFlipped) {
    Sprite* sprite = Sprite::createWithTexture(halves(16, 8));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(10, 20);
    scene->addChild(sprite);
    frame();
    EXPECT_EQ(pixel(11, 21).r, 255);  // left half red, just inside the corner
    EXPECT_EQ(pixel(24, 21).b, 255);
    EXPECT_EQ(pixel(9, 21).r, 0);     // left of the sprite: background
    EXPECT_EQ(pixel(11, 29).r, 0);    // above it

    sprite->setFlippedX(true);
    frame();
    EXPECT_EQ(pixel(11, 21).b, 255);
    EXPECT_EQ(pixel(24, 21).r, 255);

    // A centred anchor puts the middle of the picture on the position.
    sprite->setFlippedX(false);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(32, 32);
    frame();
    EXPECT_EQ(pixel(25, 29).r, 255);
    EXPECT_EQ(pixel(38, 34).b, 255);
    EXPECT_EQ(pixel(41, 32).b, 0);
}

TEST_F(RenderTest, OpacityColourAndAdditiveBlending) {
    Sprite* sprite = Sprite::createWithTexture(halves(16, 16));
    sprite->setAnchorPoint({0, 0});
    sprite->setOpacity(128);
    scene->addChild(sprite);
    Director::getInstance()->setClearColor({0, 255, 0, 255});
    frame();
    const Color4B half = pixel(2, 2);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.g, 127, 2);

    sprite->setOpacity(255);
    sprite->setBlendMode(BlendMode::Additive);
    frame();
    const Color4B added = pixel(2, 2);
    EXPECT_EQ(added.r, 255);
    EXPECT_EQ(added.g, 255);

    sprite->setBlendMode(BlendMode::Alpha);
    sprite->setColor({128, 255, 255});
    frame();
    EXPECT_NEAR(pixel(2, 2).r, 128, 2);
}

TEST_F(RenderTest, SiblingsDrawInZOrder) {
    Sprite* back = Sprite::createWithTexture(halves(16, 16));
    Sprite* front = Sprite::createWithTexture(halves(16, 16));
    front->setFlippedX(true);  // blue where back is red
    for (Sprite* s : {back, front}) {
        s->setAnchorPoint({0, 0});
    }
    scene->addChild(front, 2);
    scene->addChild(back, 1);
    frame();
    EXPECT_EQ(pixel(2, 2).b, 255);
    scene->reorderChild(back, 3);
    frame();
    EXPECT_EQ(pixel(2, 2).r, 255);
}

TEST(LetterboxTest, AWideWindowShowsTheDesignAreaCentredWithBordersLeftAndRight) {
    const Letterbox box = Letterbox::fit({1280, 1136}, {640, 1136});
    EXPECT_FLOAT_EQ(box.scale, 1.0f);
    EXPECT_FLOAT_EQ(box.origin.x, 320.0f);
    const Vec2 centre = box.toDesign({640, 568});
    EXPECT_FLOAT_EQ(centre.x, 320.0f);
    EXPECT_FLOAT_EQ(centre.y, 568.0f);
    const Vec2 topLeftOfArea = box.toDesign({320, 0});
    EXPECT_FLOAT_EQ(topLeftOfArea.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeftOfArea.y, 1136.0f);

    const Letterbox small = Letterbox::fit({320, 1136}, {640, 1136});
    EXPECT_FLOAT_EQ(small.scale, 0.5f);
    EXPECT_FLOAT_EQ(small.origin.y, 284.0f);
}

}  // namespace
