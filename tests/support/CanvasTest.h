#pragma once
// Fixture for pixel tests: a software canvas of a small design size installed as the director's
// renderer, a running scene to add nodes to, and pictures made in memory. Set
// $EKIMAE_TEST_PNG_DIR to keep the frames that tests save with keepPicture, for looking at them.

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SoftwareCanvas.h"
#include "support/EngineTest.h"

// The M PLUS 1 Black face of Debian's fonts-mplus: the tests' stand-in for the game's font.
inline const char* const kTestFont = "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf";

class CanvasTest : public EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
    void TearDown() override {
        canvas.reset();
        EngineTest::TearDown();
    }
    // Opens the canvas; call once at the start of a test (or in a subclass's SetUp).
    void openCanvas(float width, float height, engine::Color4B clear = {0, 0, 0, 255}) {
        engine::Director::getInstance()->setDesignSize({width, height});
        canvas = std::make_unique<engine::SoftwareCanvas>(engine::Size(width, height));
        ASSERT_TRUE(canvas->isValid());
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->setClearColor(clear);
    }
    void frame() { engine::Director::getInstance()->mainLoop(1.0f / 60); }
    engine::Color4B pixel(int x, int y) const { return canvas->pixel(x, y); }
    void keepPicture(const std::string& name) const {
        if (const char* dir = std::getenv("EKIMAE_TEST_PNG_DIR")) canvas->savePng(std::string(dir) + "/" + name + ".png");
    }

public:
    // A picture whose pixel (x, y) (from the top left) is colour(x, y).
    static engine::Texture* picture(int w, int h, const std::function<engine::Color4B(int, int)>& colour) {
        std::vector<std::uint8_t> rgba(static_cast<size_t>(w * h * 4));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const engine::Color4B c = colour(x, y);
                std::uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        }
        return engine::Texture::createWithPixels(w, h, std::move(rgba), "test picture");
    }

protected:
    std::unique_ptr<engine::SoftwareCanvas> canvas;
    engine::Scene* scene = nullptr;
};
