// The tutorial's pages: the table, and which page is still to be shown.
#include "game/Tutorial.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/UserDefault.h"
#include "save/SaveParam.h"
#include "support/GameTest.h"

namespace {

using TutorialTest = GameTest;

// getTutorial reports the kind of a page that is still to be shown, so while no page is marked as
// seen it must agree with the table for each key.
TEST_F(TutorialTest, NinePagesInTableOrderWithTheirKinds) {
    const char* keys[] = {"map_init0",  "map_init1",  "map_init2",  "game_init0", "game_init1",
                          "game_init2", "game_init3", "game_init4", "game_init5"};
    const int kinds[] = {1, 1, 1, 1, 2, 1, 2, 1, 1};
    for (int i = 0; i < Tutorial::kPageCount; ++i) {
        EXPECT_STREQ(Tutorial::s_pages[i].key, keys[i]);
        EXPECT_EQ(Tutorial::s_pages[i].kind, kinds[i]) << keys[i];
        EXPECT_EQ(Tutorial::getTutorial(keys[i]), kinds[i]) << keys[i];
    }
    const Tutorial::Page* picture = Tutorial::find("game_init3");
    ASSERT_NE(picture, nullptr);
    // The flag picks the language, true for Japanese and false for English; a picture page, kind
    // 2, gives the same file name for both.
    EXPECT_STREQ(Tutorial::content(*picture, true), "tutorial1.png");
    EXPECT_STREQ(Tutorial::content(*picture, false), "tutorial1.png");
    EXPECT_STREQ(Tutorial::content(*Tutorial::find("map_init2"), false), "Let's start with the easy station, \"TAKAO\".");
    EXPECT_STREQ(Tutorial::content(*Tutorial::find("map_init0"), true), "ようこそ、鉄道会社へ！\nあなたは駅の駅員です");
}

TEST_F(TutorialTest, APageSeenInAnEarlierLaunchIsDoneOnceLoaded) {
    // A 1 stored under the page's key marks it as seen, but getTutorial answers from a cache, so
    // the mark counts once init has loaded it.
    engine::UserDefault::getInstance()->setIntegerForKey("game_init2", 1);
    ASSERT_TRUE(engine::UserDefault::getInstance()->flush());
    EXPECT_EQ(Tutorial::getTutorial("game_init2"), 1);  // not loaded yet: the cache knows nothing
    Tutorial::init();
    EXPECT_EQ(Tutorial::getTutorial("game_init2"), 0);
    EXPECT_EQ(Tutorial::getTutorial("game_init1"), 2);
    // An unknown key gives the same 0 as a page already seen, so a caller cannot tell the two
    // apart.
    EXPECT_EQ(Tutorial::getTutorial("no_such_page"), 0);
}

}  // namespace
