// The best three results of a station: where a new result goes, what is saved, and the text.
#include "game/Ranking.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "game/DailyChallenge.h"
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

// Two games on one data folder, each started before the other saved: both read the store at start,
// then end at the same moment. Each save merges into what the file holds by then.
TEST_F(RankingTest, TwoProcessesSavingAtOnceLoseNoResult) {
    struct Game {
        int stage;
        int score;
    };
    const struct {
        Game first, second;
        int stage;
        std::array<int, 3> after;
    } cases[] = {
        {{5, 45}, {5, 35}, 5, {50, 45, 40}},  // the same station: both enter beside the stored ones
        {{1, 20}, {37, 60}, 1, {20, 0, 0}},   // two stations: neither key is lost...
        {{1, 20}, {37, 60}, 37, {60, 0, 0}},  // ...nor the other
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        std::filesystem::remove(storeFolder / "store.txt");
        UserDefault::destroyInstance();
        store(5, {50, 40, 30});
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t children[2];
        for (int i = 0; i < 2; ++i) {
            const Game game = i == 0 ? c.first : c.second;
            children[i] = ::fork();
            ASSERT_GE(children[i], 0);
            if (children[i] == 0) {
                ::close(go[1]);
                Lib::SaveParam::deleteInstance();
                UserDefault::destroyInstance();
                UserDefault::getInstance();  // read at launch, as the game does
                char byte = 0;
                if (::read(go[0], &byte, 1) != 1) ::_exit(3);
                Ranking::enter(game.stage, game.score);
                keepDailyScore(20261225, game.score);
                ::_exit(0);
            }
        }
        ::close(go[0]);
        ::usleep(50 * 1000);  // both have read the store
        ASSERT_EQ(::write(go[1], "gg", 2), 2);
        ::close(go[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        EXPECT_EQ(afterRestart(c.stage), c.after);
        EXPECT_EQ(afterRestart(5)[0], 50) << "the stored results of other stations stay";
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(dailyBestKey(20261225)),
                  std::max(c.first.score, c.second.score));
    }
}

// With a data folder that cannot be written the result still ranks, and says it was not kept.
TEST_F(RankingTest, ANewResultThatCannotBeSavedSaysSo) {
    storeFolder.write("data", "a file where the folder should be");
    UserDefault::setDirectory(storeFolder / "data/ekimae");
    UserDefault::destroyInstance();
    const Ranking::Entry entry = Ranking::enter(5, 87);
    EXPECT_EQ(entry.newRank, 0);
    EXPECT_FALSE(entry.saved);
    EXPECT_EQ(Ranking::resultText(87, entry, false),
              "[RESULT]\n87 Peoples\n\n[RANKING]\n[NEW] Rank1: 87 <<<\nRank2: 0\nRank3: 0\n(could not be saved)\n\n ");
    EXPECT_NE(Ranking::resultText(87, entry, true).find("(保存できませんでした)\n\n "), std::string::npos);
    EXPECT_TRUE(Ranking::enter(5, 0).saved) << "nothing to save is no failure";
}

TEST_F(RankingTest, TheTextMarksTheNewResultInEitherLanguage) {
    Ranking::Entry entry;
    entry.best[0] = 120;
    entry.best[1] = 100;
    entry.best[2] = 80;
    entry.newRank = 1;
    EXPECT_EQ(Ranking::resultText(100, entry, true),
              "[結果]\n100人\n\n[ベストスコア]\n1位: 120人\n[NEW] 2位: 100人 <<<\n3位: 80人\n\n ");
    EXPECT_EQ(Ranking::resultText(100, entry, false),
              "[RESULT]\n100 Peoples\n\n[RANKING]\nRank1: 120\n[NEW] Rank2: 100 <<<\nRank3: 80\n\n ");
    entry.newRank = -1;
    EXPECT_EQ(Ranking::resultText(0, entry, false),
              "[RESULT]\n0 Peoples\n\n[RANKING]\nRank1: 120\nRank2: 100\nRank3: 80\n\n ");
}

TEST_F(RankingTest, ADailyResultListsTheDatesBestMarkedWhenItIsBeaten) {
    EXPECT_EQ(Ranking::dailyResultText(90, 70, false), "[RESULT]\n90 Peoples\n\n[DAILY BEST]\n[NEW] 90 <<<\n\n ");
    EXPECT_EQ(Ranking::dailyResultText(70, 70, false), "[RESULT]\n70 Peoples\n\n[DAILY BEST]\n70\n\n ");
    EXPECT_EQ(Ranking::dailyResultText(40, 70, true), "[結果]\n40人\n\n[今日の駅のベスト]\n70人\n\n ");
}

TEST_F(RankingTest, EachStationHandsItsScoreToItsBoard) {
    EXPECT_EQ(Ranking::scoreBoard(1), 1);
    EXPECT_EQ(Ranking::scoreBoard(11), 2);
    EXPECT_EQ(Ranking::scoreBoard(37), 3);
    EXPECT_EQ(Ranking::scoreBoard(99), 1);
}

}  // namespace
