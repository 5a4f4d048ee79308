// The settings panel: it opens from the title, the route map and the pause menu and closes with
// Escape; every change reaches the sound at once and survives a restart; "show the tutorial
// again" brings the explanation pages back once.

#include "game/SettingsPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/Language.h"
#include "engine/scene/Director.h"
#include "frontend/MapScene.h"
#include "frontend/TitleScene.h"
#include "game/GameScene.h"
#include "game/PauseVeil.h"
#include "game/Tutorial.h"
#include "platform/SavedSettings.h"
#include "support/FrontEndTest.h"
#include "ui/UIBtn.h"
#include "ui/VolumeSlider.h"

namespace {

using engine::Key;

class SettingsPanelTest : public FrontEndTest {
protected:
    template <class SceneType>
    SceneType* runScene(SceneType* scene) {
        EXPECT_NE(scene, nullptr);
        engine::Director::getInstance()->runWithScene(scene);
        runner.run(10);
        return scene;
    }
    void press(Key key) {
        runner.key(runner.framesRun() + 1, key);
        runner.run(2);
    }
    static void seePages(const char* prefix, int count) {
        for (int i = 0; i < count; ++i) Lib::SaveParam::getInstance()->set(prefix + std::to_string(i), 1);
        Lib::SaveParam::getInstance()->save();
        Lib::SaveParam::deleteInstance();
    }
    // The program starts again on the same store.
    static void restart() {
        engine::Director::getInstance()->end();
        Lib::SoundManager::deleteInstance();
        Lib::SaveParam::deleteInstance();
        engine::UserDefault::destroyInstance();
        engine::setLanguageCode("");
        Lib::applySavedSettings();
        Lib::SoundManager::getInstance()->sceneInit();
    }
};

TEST_F(SettingsPanelTest, ItOpensFromTheTitleTheRouteMapAndThePauseMenuAndEscapeClosesOnlyIt) {
    struct Place {
        const char* name;
        std::function<SettingsPanel*()> open;  // shows the panel by its button; null when none
        std::function<bool()> stillThere;      // the screen behind is as it was
    };
    TitleScene* title = nullptr;
    MapScene* map = nullptr;
    GameScene* game = nullptr;
    const Place places[] = {
        {"title",
         [&]() -> SettingsPanel* {
             title = runScene(TitleScene::create());
             if (!title->getSettingsButton()) return nullptr;
             tap(title->getSettingsButton());
             return title->getSettings();
         },
         [&] { return engine::Director::getInstance()->getRunningScene() == title && !title->getQuitQuestion(); }},
        {"route map",
         [&]() -> SettingsPanel* {
             seePages("map_init", 3);
             map = runScene(MapScene::create());
             if (!map->getSettingsButton()) return nullptr;
             tap(map->getSettingsButton());
             return map->getSettings();
         },
         [&] { return engine::Director::getInstance()->getRunningScene() == map; }},
        {"pause menu",
         [&]() -> SettingsPanel* {
             seePages("game_init", 6);
             game = runScene(GameScene::create(1));
             runner.run(200);
             press(Key::Space);
             UIBtn* button = game->getPauseVeil()->getButton(PauseVeil::kSettings);
             if (!button) return nullptr;
             tap(button);
             return game->getSettings();
         },
         [&] { return game->getPace().isPaused() && game->getPauseVeil()->isVisible(); }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        SettingsPanel* panel = place.open();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isShown());
        press(Key::Escape);
        EXPECT_FALSE(panel->isShown());
        EXPECT_TRUE(place.stillThere()) << "Escape closed the panel only";
        engine::Director::getInstance()->end();
        runner.run(1);
    }
}

TEST_F(SettingsPanelTest, ChangesReachTheSoundAtOnceAndSurviveARestart) {
    engine::setLanguageCode("en");
    TitleScene* title = runScene(TitleScene::create());
    title->_clickSettings(nullptr);
    SettingsPanel* panel = title->getSettings();
    ASSERT_TRUE(panel->isShown());
    const auto& sound = *engine::AudioEngine::getInstance();
    EXPECT_FLOAT_EQ(sound.getBackgroundMusicVolume(), 1.0f);

    // The music volume by a drag of its handle to the middle of the bar.
    VolumeSlider* music = panel->getVolume(SettingsPanel::kMusicVolume);
    const engine::Vec2 handle = music->getHandleWorldPosition();
    const engine::Vec2 zero = music->convertToWorldSpace({0, 0});
    runner.drag(runner.framesRun() + 1, handle, {(zero.x + handle.x) / 2, handle.y}, 10);
    runner.run(20);
    EXPECT_EQ(music->getPercent(), 50);
    EXPECT_FLOAT_EQ(sound.getBackgroundMusicVolume(), 0.5f);
    // The effects volume by keys: down to its row, three steps to the left.
    press(Key::Down);
    ASSERT_EQ(panel->getFocus(), SettingsPanel::kEffectsVolume);
    for (int i = 0; i < 3; ++i) press(Key::Left);
    EXPECT_FLOAT_EQ(sound.getEffectsVolume(), 0.7f);
    // The effects' mute switch by a tap, the language by Enter on its row.
    tap(panel->getButton(SettingsPanel::kEffectsSwitch));
    EXPECT_FLOAT_EQ(sound.getEffectsVolume(), 0.0f);
    EXPECT_TRUE(Lib::SoundManager::getInstance()->areEffectsMuted()) << "the switch N sets";
    while (panel->getFocus() != SettingsPanel::kLanguage) press(Key::Down);
    press(Key::Enter);
    EXPECT_EQ(Lib::savedLanguage(), Lib::LanguageChoice::Japanese);
    EXPECT_EQ(engine::getLanguageCode(), "ja") << "for the next screen";
    EXPECT_TRUE(panel->isShown());

    restart();
    EXPECT_FLOAT_EQ(sound.getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(sound.getEffectsVolume(), 0.0f);
    EXPECT_EQ(Lib::SoundManager::getInstance()->getEffectsPercent(), 70);
    EXPECT_EQ(engine::getLanguageCode(), "ja");
    // Unmuted, the effects come back at their own volume, not at full.
    Lib::SoundManager::getInstance()->setEffectsMuted(false);
    EXPECT_FLOAT_EQ(sound.getEffectsVolume(), 0.7f);
    // A new panel shows what was saved.
    title = runScene(TitleScene::create());
    title->_clickSettings(nullptr);
    EXPECT_EQ(title->getSettings()->getVolume(SettingsPanel::kMusicVolume)->getPercent(), 50);
    EXPECT_EQ(title->getSettings()->getVolume(SettingsPanel::kEffectsVolume)->getPercent(), 70);
}

TEST_F(SettingsPanelTest, ShowTheTutorialAgainBringsEveryPageBackOnce) {
    seePages("map_init", 3);
    seePages("game_init", 6);
    Tutorial::init();
    for (const Tutorial::Page& page : Tutorial::s_pages) ASSERT_EQ(Tutorial::getTutorial(page.key), Tutorial::kNoPage);
    TitleScene* title = runScene(TitleScene::create());
    title->_clickSettings(nullptr);
    while (title->getSettings()->getFocus() != SettingsPanel::kTutorial) press(Key::Down);
    press(Key::Enter);
    restart();  // and it holds across a restart
    Tutorial::init();
    for (const Tutorial::Page& page : Tutorial::s_pages) EXPECT_EQ(Tutorial::getTutorial(page.key), page.kind) << page.key;
    // The route map explains itself again, once.
    MapScene* map = runScene(MapScene::create());
    EXPECT_EQ(map->getPhase(), MapScene::kPhasePages);
    for (int i = 0; i < 3; ++i) press(Key::Enter);
    ASSERT_EQ(map->getPhase(), MapScene::kPhaseMenu);
    engine::Director::getInstance()->end();
    map = runScene(MapScene::create());
    EXPECT_EQ(map->getPhase(), MapScene::kPhaseMenu);
}

}  // namespace
