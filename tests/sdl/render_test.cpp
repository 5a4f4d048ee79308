#include <gtest/gtest.h>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SoftwareCanvas.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A texture whose left half is red and right half is blue, so flips show.
Texture* halves(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
            const bool left = x < w / 2;
            p[0] = left ? 255 : 0;
            p[2] = left ? 0 : 255;
            p[1] = 0;
            p[3] = 255;
        }
    }
    return Texture::createWithPixels(w, h, std::move(rgba), "halves");
}

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Director::getInstance()->setDesignSize({64, 64});
        canvas = std::make_unique<SoftwareCanvas>(Size(64, 64));
        ASSERT_TRUE(canvas->isValid());
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->setClearColor({0, 0, 0, 255});
    }
    void TearDown() override {
        canvas.reset();
        EngineTest::TearDown();
    }
    void frame() { Director::getInstance()->mainLoop(1.0f / 60); }

    std::unique_ptr<SoftwareCanvas> canvas;
    Scene* scene = nullptr;
};

TEST_F(RenderTest, ASpriteSitsOnItsAnchorAndMirrorsWhenFlipped) {
    Sprite* sprite = Sprite::createWithTexture(halves(16, 8));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(10, 20);
    scene->addChild(sprite);
    frame();
    EXPECT_EQ(canvas->pixel(11, 21).r, 255);  // left half red, just inside the corner
    EXPECT_EQ(canvas->pixel(24, 21).b, 255);
    EXPECT_EQ(canvas->pixel(9, 21).r, 0);     // left of the sprite: background
    EXPECT_EQ(canvas->pixel(11, 29).r, 0);    // above it

    sprite->setFlippedX(true);
    frame();
    EXPECT_EQ(canvas->pixel(11, 21).b, 255);
    EXPECT_EQ(canvas->pixel(24, 21).r, 255);

    // A centred anchor puts the middle of the picture on the position.
    sprite->setFlippedX(false);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(32, 32);
    frame();
    EXPECT_EQ(canvas->pixel(25, 29).r, 255);
    EXPECT_EQ(canvas->pixel(38, 34).b, 255);
    EXPECT_EQ(canvas->pixel(41, 32).b, 0);
}

TEST_F(RenderTest, OpacityColourAndAdditiveBlending) {
    Sprite* sprite = Sprite::createWithTexture(halves(16, 16));
    sprite->setAnchorPoint({0, 0});
    sprite->setOpacity(128);
    scene->addChild(sprite);
    Director::getInstance()->setClearColor({0, 255, 0, 255});
    frame();
    const Color4B half = canvas->pixel(2, 2);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.g, 127, 2);

    sprite->setOpacity(255);
    sprite->setBlendMode(BlendMode::Additive);
    frame();
    const Color4B added = canvas->pixel(2, 2);
    EXPECT_EQ(added.r, 255);
    EXPECT_EQ(added.g, 255);

    sprite->setBlendMode(BlendMode::Alpha);
    sprite->setColor({128, 255, 255});
    frame();
    EXPECT_NEAR(canvas->pixel(2, 2).r, 128, 2);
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
    EXPECT_EQ(canvas->pixel(2, 2).b, 255);
    scene->reorderChild(back, 3);
    frame();
    EXPECT_EQ(canvas->pixel(2, 2).r, 255);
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
