#pragma once
// Fixture for the UI toolkit: the station fixture (the built assets found as the game finds them:
// pictures, font, sounds), a running scene of the design size, a headless runner with a fixed
// frame time, and plain pictures put into the texture cache for widgets under test.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/cache/TextureCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessRunner.h"
#include "support/StationTest.h"

class UiTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        engine::Director::getInstance()->setDesignSize({640, 1136});
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        runner.run(1);
    }
    // An opaque white picture of that size under that name.
    static void addPicture(const std::string& name, int width, int height) {
        std::vector<std::uint8_t> rgba(static_cast<size_t>(width * height * 4), 255);
        engine::TextureCache::getInstance()->addTexture(
            name, engine::Texture::createWithPixels(width, height, std::move(rgba), name));
    }
    // Runs frames until `seconds` of frame time have passed.
    void runFor(float seconds) { runner.run(static_cast<int>(seconds / runner.frameTime() + 0.5f)); }

    engine::Scene* scene = nullptr;
    engine::HeadlessRunner runner{0.01f};
};
