#include <algorithm>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SoftwareCanvas.h"
#include "support/CanvasTest.h"
#include "support/EngineTest.h"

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

TEST_F(RenderTest, AWindowKeepsItsPictureWhileNothingChanges) {
    canvas->renderer().setKeepUnchangedFrames(true);
    Sprite* sprite = Sprite::createWithTexture(halves(16, 8));
    sprite->setAnchorPoint({0, 0});
    scene->addChild(sprite);
    frame();
    EXPECT_TRUE(canvas->renderer().lastFrameDrawn());
    frame();
    EXPECT_FALSE(canvas->renderer().lastFrameDrawn());
    EXPECT_EQ(pixel(2, 2).r, 255);  // the picture stays

    sprite->setPosition(20, 0);
    frame();
    EXPECT_TRUE(canvas->renderer().lastFrameDrawn());
    EXPECT_EQ(pixel(22, 2).r, 255);
    EXPECT_EQ(pixel(2, 2).r, 0);

    // Other pictures at the same place, and a window that asks for a new picture, are drawn.
    frame();
    sprite->removeFromParent();
    Sprite* other = Sprite::createWithTexture(halves(16, 8));
    other->setAnchorPoint({0, 0});
    other->setPosition(20, 0);
    scene->addChild(other);
    frame();
    EXPECT_TRUE(canvas->renderer().lastFrameDrawn());
    frame();
    canvas->renderer().invalidate();
    frame();
    EXPECT_TRUE(canvas->renderer().lastFrameDrawn());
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

// A window of another shape than the design: the picture stays inside the letterboxed design
// area and the borders stay black, however far the scene's nodes reach.
class LetterboxClipTest : public EngineTest, public ::testing::WithParamInterface<Size> {};

TEST_P(LetterboxClipTest, NothingIsDrawnOverTheBorders) {
    const Size design(64, 112);
    const Size output = GetParam();
    Director::getInstance()->setDesignSize(design);
    SoftwareCanvas canvas(design, output);
    ASSERT_TRUE(canvas.isValid());
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->setClearColor({40, 40, 40, 255});
    // A backdrop and a half-transparent picture (the dimming of a lower floor) far larger than the screen.
    LayerColor* backdrop = LayerColor::create({255, 255, 255, 255}, design.width * 5, design.height * 5);
    backdrop->setPosition(-design.width * 2, -design.height * 2);
    scene->addChild(backdrop);
    Sprite* veil = Sprite::createWithTexture(CanvasTest::picture(8, 8, [](int, int) { return Color4B{255, 0, 0, 128}; }));
    veil->setScale(60.0f);
    veil->setPosition(design.width / 2, design.height / 2);
    scene->addChild(veil);
    Director::getInstance()->mainLoop(1.0f / 60);

    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(canvas.renderer().readPixels(rgba, width, height));
    const Letterbox box = canvas.renderer().letterbox();
    const float left = box.origin.x, top = box.origin.y;
    const float right = left + design.width * box.scale, bottom = top + design.height * box.scale;
    int borderPixels = 0, painted = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
            if (cx < left - 0.5f || cx > right + 0.5f || cy < top - 0.5f || cy > bottom + 0.5f) {
                ++borderPixels;
                if (!black) ADD_FAILURE() << "border pixel " << x << "," << y << " is drawn over";
            } else if (cx > left + 1 && cx < right - 1 && cy > top + 1 && cy < bottom - 1) {
                if (p[0] > 240 && p[1] > 100 && p[1] < 160) ++painted;  // the veil over the backdrop
            }
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GT(borderPixels, 0);
    EXPECT_GT(painted, 0);
}

// Landscape, tiny, tall, and a full-HD full screen.
INSTANTIATE_TEST_SUITE_P(WindowShapes, LetterboxClipTest,
                         ::testing::Values(Size(1280, 720), Size(200, 300), Size(400, 1000), Size(1920, 1080)),
                         [](const ::testing::TestParamInfo<Size>& shape) {
                             return std::to_string(static_cast<int>(shape.param.width)) + "x" +
                                    std::to_string(static_cast<int>(shape.param.height));
                         });

}  // namespace

// Upright quads are blitted from pre-scaled, pre-mirrored copies in the software renderer (trimmed
// to the pixels that show, opaque ones copied without blending); the picture must be the one SDL's
// triangles give, and nothing of the neighbouring frame in the sheet may bleed in at the edges.
TEST_F(RenderTest, BlittedQuadsLookLikeTheirTriangles) {
    openCanvas(160, 160, {30, 60, 90, 255});
    // Two frames side by side: a gradient with soft alpha inside a transparent margin, and a flat
    // green neighbour.
    Texture* sheet = picture(40, 16, [](int x, int y) {
        if (x >= 20) return Color4B{0, 255, 0, 255};
        const bool margin = x < 3 || x > 16 || y < 2 || y > 12;
        return Color4B{static_cast<std::uint8_t>(x * 12), static_cast<std::uint8_t>(y * 15), 200,
                       static_cast<std::uint8_t>(margin ? 0 : 120 + x * 6)};
    });
    // Opaque everywhere, drawn scaled over the others.
    Texture* opaque = picture(10, 8, [](int x, int y) {
        return (x + y) % 2 ? Color4B{250, 240, 10, 255} : Color4B{20, 10, 200, 255};
    });
    struct Case {
        const char* name;
        float x, y, scaleX, scaleY;
        bool flipX, flipY;
        Color3B colour;
        std::uint8_t opacity;
        BlendMode blend;
    };
    const Case cases[] = {
        {"as it is", 4, 4, 1, 1, false, false, {255, 255, 255}, 255, BlendMode::Alpha},
        {"mirrored", 40, 4, 1, 1, true, false, {255, 255, 255}, 255, BlendMode::Alpha},
        {"upside down", 76, 4, 1, 1, false, true, {255, 255, 255}, 255, BlendMode::Alpha},
        {"scaled up", 4, 30, 1.5f, 1.5f, false, false, {255, 255, 255}, 255, BlendMode::Alpha},
        {"scaled down, mirrored", 50, 30, 0.75f, 0.75f, true, false, {255, 255, 255}, 255, BlendMode::Alpha},
        {"tinted", 4, 70, 1.25f, 1.25f, false, false, {255, 128, 64}, 255, BlendMode::Alpha},
        {"faded", 50, 70, 1.5f, 1.5f, true, false, {255, 255, 255}, 100, BlendMode::Alpha},
        {"additive", 100, 70, 1, 1.7f, false, false, {255, 255, 255}, 200, BlendMode::Additive},
        {"at a fraction", 10.4f, 110.6f, 1.1f, 0.9f, true, true, {200, 255, 255}, 180, BlendMode::Alpha},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(sheet, Rect(0, 0, 20, 16)));
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(c.x, c.y);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setColor(c.colour);
        sprite->setOpacity(c.opacity);
        sprite->setBlendMode(c.blend);
        scene->addChild(sprite);
    }
    Sprite* cover = Sprite::createWithTexture(opaque);
    cover->setAnchorPoint({0, 0});
    cover->setPosition(30, 20);
    cover->setScale(2.5f, 2.0f);
    scene->addChild(cover);
    auto picturePixels = [&] {
        frame();
        std::vector<Color4B> all;
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 160; ++x) all.push_back(pixel(x, y));
        }
        return all;
    };
    const std::vector<Color4B> blitted = picturePixels();
    EXPECT_EQ(canvas->renderer().stats().blits, static_cast<int>(std::size(cases)) + 1);
    keepPicture("blitted_quads");
    canvas->renderer().setBlitUprightQuads(false);
    const std::vector<Color4B> drawn = picturePixels();
    EXPECT_EQ(canvas->renderer().stats().blits, 0);
    keepPicture("triangle_quads");

    int differing = 0, green = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Color4B a = blitted[i], b = drawn[i];
        const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        if (most > 2 && ++differing <= 5) ADD_FAILURE() << "pixel " << i % 160 << ", " << i / 160 << " differs by " << most;
        green += a.g == 255 && a.r == 0 && a.b == 0 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(green, 0);  // the neighbouring frame
}

// SDL draws a quad mirrored by its transform with triangles that pick the nearest pixel; blitted,
// it is the same picture as a flipped sprite.
TEST_F(RenderTest, AMirroringScaleBlitsLikeAFlip) {
    Texture* sheet = picture(20, 16, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 12), static_cast<std::uint8_t>(y * 15), 200, 255};
    });
    Sprite* flipped = Sprite::createWithTexture(sheet);
    flipped->setAnchorPoint({0, 0});
    flipped->setScale(1.3f);
    flipped->setFlippedX(true);
    flipped->setPosition(2, 2);
    Sprite* mirrored = Sprite::createWithTexture(sheet);
    mirrored->setAnchorPoint({1, 0});
    mirrored->setScale(-1.3f, 1.3f);
    mirrored->setPosition(2, 32);
    scene->addChild(flipped);
    scene->addChild(mirrored);
    frame();
    EXPECT_EQ(canvas->renderer().stats().blits, 2);
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 26; ++x) ASSERT_EQ(pixel(2 + x, 2 + y), pixel(2 + x, 32 + y)) << x << ", " << y;
    }
}
