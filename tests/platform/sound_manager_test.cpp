/*
 * Checks the sound manager against a recording audio backend supplied by the GameTest fixture.
 * Effects can be limited to one per interval, music that is already playing is not started again,
 * and saved mute switches turn into volumes when a scene starts.
 */
#include "platform/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/platform/UserDefault.h"
#include "support/GameTest.h"

namespace {

class SoundManagerTest : public GameTest {
protected:
    Lib::SoundManager* sound() { return Lib::SoundManager::getInstance(); }
};

TEST_F(SoundManagerTest, AThrottledEffectSoundsAtMostOncePerIntervalOfFrameTime) {
    // A trim handle dragged on every frame at 60 fps: the first move sounds, then one per 0.05 s.
    int sounded = 0;
    for (int frame = 0; frame < 60; ++frame) {
        sound()->playEffect("se_trimm.mp3", false, 0.05f);
        sound()->playEffect("se_trimm.mp3", false, 0.05f);  // a second move in the same frame
        // The throttle runs on the time passed in here, not on a real clock, so two calls within
        // one frame fall into the same interval.
        sound()->onUpdate(1.0f / 60);
    }
    sounded = static_cast<int>(audio().count("playEffect", "se_trimm.mp3"));
    EXPECT_EQ(sounded, 20);  // every third frame: 0.05 s is three frames of 1/60 s
    // Unthrottled effects always sound.
    sound()->playEffect("se_boo.mp3", false, 0);
    sound()->playEffect("se_boo.mp3", false, 0);
    EXPECT_EQ(audio().count("playEffect", "se_boo.mp3"), 2u);
}

TEST_F(SoundManagerTest, TheMusicThatPlaysIsNotRestartedUnlessAskedOrStopped) {
    sound()->playSound("bgm_title.mp3", 0, false);
    // The same track is already current, so this request is dropped; passing true as the last
    // argument forces a restart.
    sound()->playSound("bgm_title.mp3", 0, false);
    EXPECT_EQ(audio().count("playMusic", "bgm_title.mp3"), 1u);
    sound()->playSound("bgm_title.mp3", 0, true);
    EXPECT_EQ(audio().count("playMusic", "bgm_title.mp3"), 2u);
    // Stopping also clears the current name, which lets the same track start again without force.
    sound()->stopSound();
    EXPECT_EQ(sound()->getCurrentMusic(), "");
    sound()->playSound("bgm_title.mp3", 0, false);
    EXPECT_EQ(audio().count("playMusic", "bgm_title.mp3"), 3u);
    EXPECT_TRUE(audio().calls().back().loop);
}

TEST_F(SoundManagerTest, SavedMuteSwitchesSilenceMusicOrEffectsAtSceneStart) {
    engine::UserDefault::getInstance()->setIntegerForKey("sound_mute_effect", 1);
    // The switches take effect in sceneInit(), so it has to run again after each change to the
    // store.
    sound()->sceneInit();
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.0f);

    engine::UserDefault::getInstance()->setIntegerForKey("sound_mute_effect", 0);
    engine::UserDefault::getInstance()->setIntegerForKey("sound_mute_bgm", 1);
    sound()->sceneInit();
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
}

}  // namespace
