#include "save/SaveParam.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/UserDefault.h"
#include "support/TempFolder.h"

namespace {

using engine::UserDefault;
using Lib::SaveParam;

// A store in a temporary folder holding earlier results, and a fresh cache as at launch.
class SaveParamTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserDefault::setDirectory(tmp.path());
        UserDefault::destroyInstance();
        UserDefault::getInstance()->setIntegerForKey("result370", 120);
        UserDefault::getInstance()->setIntegerForKey("result371", 80);
        UserDefault::getInstance()->setIntegerForKey("sound_mute_bgm", 1);
        ASSERT_TRUE(UserDefault::getInstance()->flush());
        SaveParam::deleteInstance();
    }
    void TearDown() override {
        SaveParam::deleteInstance();
        UserDefault::destroyInstance();
        UserDefault::setDirectory("");
    }
    static SaveParam* params() { return SaveParam::getInstance(); }
    // What the next launch would read.
    static int storedAfterRestart(const std::string& key) {
        UserDefault::destroyInstance();
        return UserDefault::getInstance()->getIntegerForKey(key, -1);
    }

    TempFolder tmp;
};

TEST_F(SaveParamTest, GetSeesOnlyLoadedOrSetValues) {
    EXPECT_EQ(params()->get("result370"), 0) << "stored but not loaded";
    params()->load("result370");
    EXPECT_EQ(params()->get("result370"), 120);
    params()->load("result372");
    EXPECT_EQ(params()->get("result372"), 0) << "nothing stored";
    params()->set("result372", 7);
    EXPECT_EQ(params()->get("result372"), 7);
    params()->load("result372");
    EXPECT_EQ(params()->get("result372"), 0) << "load replaces an unsaved change";
}

// A value with its own default (a volume of 100 %) keeps that default when the store lacks it,
// also after a save of other keys reads the loaded ones again.
TEST_F(SaveParamTest, ALoadedDefaultHoldsAcrossSavesUntilAValueIsStored) {
    params()->load("sound_volume_bgm", 100);
    EXPECT_EQ(params()->get("sound_volume_bgm"), 100);
    params()->set("game_init0", 1);
    ASSERT_TRUE(params()->save());
    EXPECT_EQ(params()->get("sound_volume_bgm"), 100);
    EXPECT_EQ(storedAfterRestart("sound_volume_bgm"), -1) << "the default is not written";
    params()->set("sound_volume_bgm", 0);
    ASSERT_TRUE(params()->save());
    EXPECT_EQ(params()->get("sound_volume_bgm"), 0) << "a stored 0 is a value, not the default";
    EXPECT_EQ(storedAfterRestart("sound_volume_bgm"), 0);
}

TEST_F(SaveParamTest, SaveWritesLoadedAndSetValuesAndKeepsValuesNeverRead) {
    params()->load("result370");
    params()->get("result370");
    params()->get("result371");  // never loaded: cached as 0, its stored 80 was never read
    params()->get("map_init0");  // in neither
    params()->set("game_init0", 1);
    params()->save();

    EXPECT_EQ(storedAfterRestart("result370"), 120);
    EXPECT_EQ(storedAfterRestart("result371"), 80);
    EXPECT_EQ(storedAfterRestart("sound_mute_bgm"), 1);
    EXPECT_EQ(storedAfterRestart("game_init0"), 1);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("map_init0", 0), 0);

    // A value set after a bare get is a real change and is written.
    params()->set("result371", 90);
    params()->save();
    EXPECT_EQ(storedAfterRestart("result371"), 90);
}

TEST_F(SaveParamTest, SaveSaysWhetherTheValuesWereWrittenAndKeepsThemForTheNextTry) {
    params()->set("result370", 150);
    EXPECT_TRUE(params()->save());

    // The data folder becomes a file: nothing can be written, and save() says so.
    UserDefault::destroyInstance();
    const std::string folder = tmp / "data";
    tmp.write("data", "a file where the folder should be");
    UserDefault::setDirectory(folder + "/ekimae");
    params()->set("result371", 95);
    EXPECT_FALSE(params()->save());
    EXPECT_EQ(params()->get("result371"), 95) << "kept in memory";

    std::filesystem::remove(folder);
    EXPECT_TRUE(params()->save()) << "the next try writes them";
    EXPECT_EQ(storedAfterRestart("result371"), 95);
    EXPECT_EQ(storedAfterRestart("result370"), -1) << "saved before, in the old folder; not written again";

    params()->set("bad key", 1);  // refused by the store: not written, so not a success
    EXPECT_FALSE(params()->save());
}

TEST_F(SaveParamTest, StageAndRankDigitsDoNotCollide) {
    params()->set("result11", 5);   // stage 1, rank 1
    params()->set("result110", 9);  // stage 11, rank 0
    params()->save();
    SaveParam::deleteInstance();
    params()->load("result11");
    params()->load("result110");
    EXPECT_EQ(params()->get("result11"), 5);
    EXPECT_EQ(params()->get("result110"), 9);
}

}  // namespace
