#pragma once
// Fixture for the UI toolkit: the game fixture with the built assets found as the game finds
// them (pictures, font, sounds), a running scene of the design size, a headless runner with a
// fixed frame time, and plain pictures put into the texture cache for widgets under test.

#include <cstdint>
#include <string>
#include <vector>

#include "app/SearchFolders.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessRunner.h"
#include "support/GameTest.h"
#include "world/QuarterViewManager.h"

class UiTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::FileUtils::getInstance()->setAssetRoot(EKIMAE_ASSET_DIR);
        engine::FileUtils::getInstance()->setSearchPaths({});
        addGameSearchFolders();
        engine::Director::getInstance()->setDesignSize({640, 1136});
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        runner.run(1);
    }
    void TearDown() override {
        GameTest::TearDown();
        QuarterViewManager::deleteInstance();
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->setAssetRoot(engine::FileUtils::defaultAssetRoot());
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
