// Replay files: what is written reads back the same, and every kind of bad file is refused with
// its own message.
#include <gtest/gtest.h>

#include <string>

#include "core/Version.h"
#include "game/ReplayFile.h"
#include "support/TempFolder.h"

namespace {

Replay sample() {
    Replay replay;
    replay.version = kEkimaeVersion;
    replay.stage = 11;
    replay.seed = 4000000000u;
    replay.tutorialSeen = 63;
    replay.frameTimes = {{1, 1.0f / 60.0f}, {300, 0.02f}};
    replay.actions =
        "120 touch began 0 226 170\n121 touch moved 0 230.5 170\n122 touch ended 0 230.5 170\n"
        "400 key pageup\n500 button drag right 10 20 -3 4\n";
    replay.frames = 900;
    replay.result = "stage=11 seed=4000000000 score=3 trains=1 seconds=15.0 end=frames";
    return replay;
}

// The text with its checksum made afresh, as a careful hand would.
std::string resealed(std::string text) {
    text.erase(text.rfind("checksum "));
    return sealedReplay(text);
}

TEST(ReplayFileTest, AWrittenReplayReadsBackWithItsActionsAndFrameTimes) {
    const std::string text = formatReplay(sample());
    Replay read;
    engine::InputScript script;
    std::string problem;
    ASSERT_TRUE(parseReplay(text, "r", read, script, problem)) << problem;
    EXPECT_EQ(read.stage, 11);
    EXPECT_EQ(read.seed, 4000000000u);
    EXPECT_EQ(read.tutorialSeen, 63);
    EXPECT_EQ(read.frames, 900);
    EXPECT_EQ(read.result, sample().result);
    EXPECT_EQ(read.actions, sample().actions);
    EXPECT_EQ(read.frameTime(1), 1.0f / 60.0f);
    EXPECT_EQ(read.frameTime(299), 1.0f / 60.0f);
    EXPECT_EQ(read.frameTime(300), 0.02f);
    EXPECT_EQ(script.lastFrame(), 500);
    EXPECT_EQ(formatReplay(read), text);
}

TEST(ReplayFileTest, EachKindOfBadReplayIsRefusedWithItsMessage) {
    const std::string good = formatReplay(sample());
    // The good replay with `from` changed to `to`, its checksum made afresh.
    const auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return resealed(text);
    };
    const std::string otherVersion = edited(std::string("version ") + kEkimaeVersion, "version 9.9.9");
    const std::string unknownStage = edited("stage 11", "stage 31");
    const std::string badFrameTime = edited("300 dt 0.0199999996", "300 dt nan");
    const std::string seedPast32Bits = edited("seed 4000000000", "seed 4294967303");
    const std::string tooShortFrame = edited("300 dt 0.0199999996", "300 dt 0");
    const std::string tinyFrame = edited("300 dt 0.0199999996", "300 dt 1e-30");
    const std::string endlessFrames = edited("frames 900", "frames 2147483647");
    // 15 s of game and an hour's standstill allow some 218,000 frames.
    const std::string framesPastTheGame = edited("frames 900", "frames 240000");
    const std::string noGameTime = edited(" seconds=15.0", "");
    const std::string badAction = edited("400 key pageup", "400 key home");
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty", "", "not a replay"},
        {"a script", "120 tap 1 2\n", "not a replay"},
        {"cut short", good.substr(0, good.size() / 2), "cut short"},
        {"checksum cut", good.substr(0, good.size() - 5), "cut short"},
        {"edited",
         [&] {
             std::string t = good;
             t.replace(t.find("226 170"), 7, "227 170");
             return t;
         }(),
         "checksum does not match"},
        {"another version", otherVersion, "recorded by ekimae \"9.9.9\", this is ekimae"},
        {"unknown stage", unknownStage, "names stage 31, which does not exist"},
        {"bad frame time", badFrameTime, "write FRAME dt SECONDS"},
        {"a seed past 32 bits", seedPast32Bits, "line 4: the seed is a whole number from 0 to 4294967295"},
        {"a frame of no time", tooShortFrame, "write FRAME dt SECONDS (0.001 to 1)"},
        {"a frame of almost no time", tinyFrame, "write FRAME dt SECONDS (0.001 to 1)"},
        {"endless frames", endlessFrames, "2147483647 frames last longer than the recorded game of 15"},
        {"frames past the game", framesPastTheGame, "240000 frames last longer"},
        {"no game time", noGameTime, "the result line has no seconds="},
        {"bad action", badAction, "r line 11: \"home\" is not a key"},
        {"control byte", resealed(good.substr(0, good.find("frames ")) + "600 key \x1b[2J\n" +
                                  good.substr(good.find("frames "))),
         "line 13 holds a control character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Replay read;
        engine::InputScript script;
        std::string problem;
        EXPECT_FALSE(parseReplay(c.text, "r", read, script, problem));
        EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
        EXPECT_TRUE(script.empty());
    }
}

TEST(ReplayFileTest, AnOversizedOrMissingFileIsRefusedByName) {
    TempFolder folder;
    const std::string big = folder.write("big.replay", std::string(kMaxReplayBytes + 1, '#'));
    Replay read;
    engine::InputScript script;
    std::string problem;
    EXPECT_FALSE(readReplayFile(big, read, script, problem));
    EXPECT_NE(problem.find("more than the limit of"), std::string::npos) << problem;
    EXPECT_FALSE(readReplayFile(folder.path() + "/none.replay", read, script, problem));
    EXPECT_NE(problem.find("none.replay"), std::string::npos) << problem;
}

}  // namespace
