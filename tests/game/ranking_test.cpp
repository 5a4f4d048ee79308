// The best three results of a station: where a new result goes, what is saved, and the text.
#include "game/Ranking.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "save/SaveParam.h"
#include "support/GameTest.h"

namespace {

using engine::UserDefault;

class RankingTest : public GameTest {
protected:
    void store(int stage, std::array<int, 3> values) {
        for (int r = 0; r < 3; ++r) UserDefault::getInstance()->setIntegerForKey(Ranking::key(stage, r), values[r]);
        ASSERT_TRUE(UserDefault::getInstance()->flush());
    }
    // The three results as the next launch of the program reads them.
    std::array<int, 3> afterRestart(int stage) {
        Lib::SaveParam::deleteInstance();
        UserDefault::destroyInstance();
        std::array<int, 3> values{};
        for (int r = 0; r < 3; ++r) values[r] = UserDefault::getInstance()->getIntegerForKey(Ranking::key(stage, r), -99);
        return values;
    }
};

TEST_F(RankingTest, ANewResultPushesTheLowerOnesDownAndTheOldThirdDropsOut) {
    struct Case {
        std::array<int, 3> stored;
        int score;
        int rank;
        std::array<int, 3> after;
    };
    const std::vector<Case> cases = {
        {{120, 80, 40}, 100, 1, {120, 100, 80}},
        {{120, 80, 40}, 130, 0, {130, 120, 80}},
        {{120, 80, 40}, 80, 2, {120, 80, 80}},    // a tie does not enter above the stored result
        {{120, 80, 40}, 40, -1, {120, 80, 40}},   // nor does a tie with the third enter at all
        {{0, 0, 0}, 0, -1, {0, 0, 0}},            // a first game with nobody carried
        {{40, 120, 80}, 100, 1, {120, 100, 80}},  // out of order: ordered first, nothing of the best lost
        {{40, 120, 80}, 10, -1, {120, 80, 40}},   // ordered even when the new result does not enter
        {{-5, -7, 3}, 0, 1, {3, 0, -5}},          // a negative result is below every real one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << " over " << c.stored[0] << "," << c.stored[1]
                                        << "," << c.stored[2]);
        store(5, c.stored);
        Lib::SaveParam::deleteInstance();
        const Ranking::Entry entry = Ranking::enter(5, c.score);
        EXPECT_EQ(entry.newRank, c.rank);
        EXPECT_EQ((std::array<int, 3>{entry.best[0], entry.best[1], entry.best[2]}), c.after);
        EXPECT_EQ(afterRestart(5), c.after);
    }
}

TEST_F(RankingTest, ResultsSurviveARestartAndStationsKeepTheirOwn) {
    Ranking::enter(1, 30);
    Ranking::enter(11, 50);
    EXPECT_EQ(afterRestart(1), (std::array<int, 3>{30, 0, 0}));
    Ranking::enter(1, 20);  // a later launch loads what the first one saved
    EXPECT_EQ(afterRestart(1), (std::array<int, 3>{30, 20, 0}));
    EXPECT_EQ(afterRestart(11), (std::array<int, 3>{50, 0, 0}));
    EXPECT_EQ(Ranking::key(1, 1), "result11");
    EXPECT_EQ(Ranking::key(11, 0), "result110");
}

TEST_F(RankingTest, ANewResultThatEntersNowhereSavesNothing) {
    UserDefault::getInstance()->setIntegerForKey("game_init0", 0);
    store(5, {120, 80, 40});
    Lib::SaveParam::getInstance()->set("game_init0", 1);  // changed in the cache, not yet saved
    Ranking::enter(5, 40);
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("game_init0", -1), 0);
}

TEST_F(RankingTest, TheTextMarksTheNewResultInEitherLanguage) {
    Ranking::Entry entry;
    entry.best[0] = 120;
    entry.best[1] = 100;
    entry.best[2] = 80;
    entry.newRank = 1;
    EXPECT_EQ(Ranking::resultText(100, entry, true),
              "[結果]\n100人\n\n[ベストスコア]\n1位: 120人\n[NEW] 2位: 100人 <<<\n3位: 80人\n\n_");
    EXPECT_EQ(Ranking::resultText(100, entry, false),
              "[RESULT]\nPassengers: 100\n\n[BEST SCORES]\n1st: 120\n[NEW] 2nd: 100 <<<\n3rd: 80\n\n_");
    entry.newRank = -1;
    EXPECT_EQ(Ranking::resultText(0, entry, false),
              "[RESULT]\nPassengers: 0\n\n[BEST SCORES]\n1st: 120\n2nd: 100\n3rd: 80\n\n_");
}

TEST_F(RankingTest, EachStationHandsItsScoreToItsBoard) {
    EXPECT_EQ(Ranking::scoreBoard(1), 1);
    EXPECT_EQ(Ranking::scoreBoard(11), 2);
    EXPECT_EQ(Ranking::scoreBoard(37), 3);
    EXPECT_EQ(Ranking::scoreBoard(99), 1);
}

}  // namespace
