/*
 * Pins down what the platform entry points do here: ad calls only write a log line, leaderboard
 * calls stay silent, and the message box entry logs the number it is given. LogCapture collects
 * the lines in order.
 */
#include <gtest/gtest.h>

#include "platform/GameCenter.h"
#include "platform/MessageBox.h"
#include "platform/NativeCodeAd.h"
#include "support/LogCapture.h"

namespace {

TEST(PlatformBridgeTest, AdCallsWriteOneLogLineEachAndShowNothing) {
    LogCapture log;
    Lib::NativeCodeAd::dispIcon();
    Lib::NativeCodeAd::hideIcon();
    Lib::NativeCodeAd::showInter();
    ASSERT_EQ(log.lines.size(), 3u);
    // The logged name is showIcon although the method is dispIcon.
    EXPECT_NE(log.lines[0].find("showIcon"), std::string::npos);
    EXPECT_NE(log.lines[1].find("hideIcon"), std::string::npos);
    EXPECT_NE(log.lines[2].find("showInter"), std::string::npos);
}

TEST(PlatformBridgeTest, LeaderboardCallsDoNothingAndTheMessageBoxEntryLogsItsResult) {
    LogCapture log;
    Lib::GameCenter::loginGameCenter();
    EXPECT_TRUE(Lib::GameCenter::openRanking("board"));
    Lib::GameCenter::postHighScore("board1", 120);
    Lib::GameFeat::showGameFeat();
    EXPECT_TRUE(log.lines.empty());
    Lib::onMessageBoxResult(0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "callback recieve! => 0");
}

}  // namespace
