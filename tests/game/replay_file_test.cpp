// Replay files: what is written reads back the same, and every kind of bad file is refused with
// its own message.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/Version.h"
#include "game/ReplayFile.h"
#include "support/TempFolder.h"

namespace {

// One sample game supplies the text for the round trip and for nearly every refused variant, each
// of which changes a single place in it. Its values sit near the edges: the seed is above
// 2147483647, so it fits only an unsigned 32-bit number, and its 900 frames last about 17 s (299 /
// 60 + 601 × 0.02) against the 15.0 in the result line, a gap the parser accepts. The searches
// below quote its formatted text, so a change here must be carried into them.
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
    // The last match is the checksum line itself. Text without one makes erase throw, since rfind
    // then returns npos.
    text.erase(text.rfind("checksum "));
    std::uint64_t hash = 0xCBF29CE484222325ull;
    // FNV-1a over every byte before the checksum line, newlines included. The bytes are read as
    // unsigned because a negative char would be sign-extended and flip the upper bits of the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    char line[40];
    // Padded to 16 digits, so a hash with leading zeros keeps the full width.
    std::snprintf(line, sizeof line, "checksum %016llx\n", static_cast<unsigned long long>(hash));
    return text + line;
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
    // A frame time holds from its own frame until the next entry: 299 still has the one set at
    // frame 1.
    EXPECT_EQ(read.frameTime(1), 1.0f / 60.0f);
    EXPECT_EQ(read.frameTime(299), 1.0f / 60.0f);
    EXPECT_EQ(read.frameTime(300), 0.02f);
    EXPECT_EQ(script.lastFrame(), 500);
    // Formatting again also covers what is not compared above, such as the version.
    EXPECT_EQ(formatReplay(read), text);
}

TEST(ReplayFileTest, EachKindOfBadReplayIsRefusedWithItsMessage) {
    const std::string good = formatReplay(sample());
    // Each replace relies on its find succeeding: if the written format changes, npos makes
    // replace throw instead of testing an unchanged file.
    std::string otherVersion = good;
    otherVersion.replace(otherVersion.find(kEkimaeVersion), std::string(kEkimaeVersion).size(), "9.9.9");
    std::string unknownStage = good;
    unknownStage.replace(unknownStage.find("stage 11"), 8, "stage 31");
    // 0.02f is written with nine significant digits, hence 0.0199999996. Every comparison with nan
    // is false, so a plain test for too small or too large would let it through.
    std::string badFrameTime = good;
    badFrameTime.replace(badFrameTime.find("300 dt 0.0199999996"), 19, "300 dt nan");
    // 4294967303 is 2^32 + 7 and would become seed 7 if cut to 32 bits.
    std::string seedPast32Bits = good;
    seedPast32Bits.replace(seedPast32Bits.find("seed 4000000000"), 15, "seed 4294967303");
    std::string tooShortFrame = good;
    tooShortFrame.replace(tooShortFrame.find("300 dt 0.0199999996"), 19, "300 dt 0");
    // Above zero but under the 0.001 minimum, so a check for a positive time is not enough.
    std::string tinyFrame = good;
    tinyFrame.replace(tinyFrame.find("300 dt 0.0199999996"), 19, "300 dt 1e-30");
    std::string endlessFrames = good;
    endlessFrames.replace(endlessFrames.find("frames 900"), 10, "frames 2147483647");
    std::string framesPastTheGame = good;  // 15 s of game and an hour's standstill: 218,000 frames
    framesPastTheGame.replace(framesPastTheGame.find("frames 900"), 10, "frames 240000");
    std::string noGameTime = good;
    noGameTime.replace(noGameTime.find(" seconds=15.0"), 13, "");
    std::string badAction = good;
    badAction.replace(badAction.find("400 key pageup"), 14, "400 key home");
    // Resealed texts carry a matching checksum, so the refusal must come from the changed line.
    // Line numbers count from the top of the file: the seed is on 4, the five actions on 8 to 12,
    // and a line put in before "frames" is 13.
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
             // The edit keeps the length and is still a valid touch, so only the checksum gives it
             // away.
             t.replace(t.find("226 170"), 7, "227 170");
             return t;
         }(),
         "checksum does not match"},
        {"another version", resealed(otherVersion), "recorded by ekimae \"9.9.9\", this is ekimae"},
        {"unknown stage", resealed(unknownStage), "names stage 31, which does not exist"},
        {"bad frame time", resealed(badFrameTime), "write FRAME dt SECONDS"},
        {"a seed past 32 bits", resealed(seedPast32Bits), "line 4: the seed is a whole number from 0 to 4294967295"},
        {"a frame of no time", resealed(tooShortFrame), "write FRAME dt SECONDS (0.001 to 1)"},
        {"a frame of almost no time", resealed(tinyFrame), "write FRAME dt SECONDS (0.001 to 1)"},
        {"endless frames", resealed(endlessFrames), "2147483647 frames last longer than the recorded game of 15"},
        {"frames past the game", resealed(framesPastTheGame), "240000 frames last longer"},
        {"no game time", resealed(noGameTime), "the result line has no seconds="},
        {"bad action", resealed(badAction), "r line 11: \"home\" is not a key"},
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
    // One byte over the limit, the smallest size that must be refused.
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
