// Replays and batches as a user runs them: a recorded game plays back to its result line, a bad
// replay is refused with exit 2, and a batch prints the games each would play alone, whatever its
// number of jobs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

TEST(ReplayProgramTest, ARecordedGameReplaysToItsResultLine) {
    TempFolder folder;
    for (const std::string policy : {"greedy", "strong"}) {
        SCOPED_TRACE(policy);
        const ProgramOutcome played =
            runProgram("sim --stage 11 --seeds 9-9 --policy " + policy + " --save-replays '" + folder.path() + "'");
        ASSERT_EQ(played.status, 0);
        const std::string replay = folder.path() + "/stage11-seed9-" + policy + ".replay";
        ASSERT_TRUE(std::filesystem::exists(replay));
        const ProgramOutcome again = runProgram("--headless replay '" + replay + "'");
        EXPECT_EQ(again.status, 0);  // 1 when the result line differs from the recorded one
        const size_t score = played.out.find("\"score\":");
        ASSERT_NE(score, std::string::npos);
        const std::string points = played.out.substr(score + 8, played.out.find(',', score) - score - 8);
        EXPECT_NE(again.out.find("stage=11 seed=9 score=" + points + " "), std::string::npos) << again.out;
        EXPECT_NE(again.out.find(" end=overflow"), std::string::npos) << again.out;
        // An overflow comes after a warning, whose time the batch line carries.
        EXPECT_NE(played.out.find("\"warned\":"), std::string::npos) << played.out;
        EXPECT_EQ(played.out.find("\"warned\":null"), std::string::npos) << played.out;
    }

    folder.write("torn.replay", "ekimae-replay 1\nversion 0.1.0\nstage 11\n");
    EXPECT_EQ(runProgram("--headless replay '" + folder.path() + "/torn.replay'").status, 2);
    EXPECT_EQ(runProgram("--headless replay '" + folder.path() + "/none.replay'").status, 2);
}

// A game at Takao (seed 3 ends it by an overflow at frame ~7690) under `drags` drags at once, in
// five waves, drawing nothing; returns its JSON line and leaves its replay, if any, in
// FOLDER/replays.
std::string busyGame(const TempFolder& folder, int drags) {
    folder.write("store.txt", "# ekimae store 1: one key=value per line\ngame_init0=1\ngame_init1=1\n"
                              "game_init2=1\ngame_init3=1\ngame_init4=1\ngame_init5=1\n");
    std::string script;
    for (int wave = 0; wave < 5; ++wave) {
        for (int i = 0; i < drags; ++i) {
            script += std::to_string(2 + wave * 590) + " drag " + std::to_string(100 + i % 400) + " " +
                      std::to_string(200 + i % 300) + " " + std::to_string(500 - i % 300) + " " +
                      std::to_string(900 - i % 500) + " 580\n";
        }
    }
    const std::string path = folder.write("drags.txt", script);
    return runProgram("--headless --seed 3 --fixed-dt 0.0166667 --data-dir '" + folder.path() + "' --script '" +
                      path + "' play --stage 1 --json")
        .out;
}

std::vector<std::string> replaysIn(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) found.push_back(entry.path());
    return found;
}

// The recorder and the reader agree on how large a replay may be: the busiest replay a game
// writes, near the limit, plays back; a game busier still writes none and says so.
TEST(ReplayProgramTest, TheLargestReplayAGameWritesPlaysBack) {
    TempFolder folder;
    const std::string result = busyGame(folder, 125);
    ASSERT_EQ(result.rfind("{\"stage\":1,\"seed\":3,\"policy\":\"idle\",\"score\":830,", 0), 0u) << result;
    const std::vector<std::string> written = replaysIn(folder.path() + "/replays");
    ASSERT_EQ(written.size(), 1u);
    const auto bytes = std::filesystem::file_size(written[0]);
    EXPECT_GT(bytes, 14u << 20) << "near the limit of 16 MiB";
    const ProgramOutcome again = runProgram("--headless replay '" + written[0] + "'");
    EXPECT_EQ(again.status, 0) << "1 when it ends otherwise than recorded, 2 when it is refused";
    EXPECT_EQ(again.out.rfind("stage=1 seed=3 score=830 ", 0), 0u) << again.out;

    TempFolder busier;
    EXPECT_EQ(busyGame(busier, 145), result);
    EXPECT_TRUE(replaysIn(busier.path() + "/replays").empty());
}

// Closing the window in the middle of a game quits it: its result line and its replay say so, and
// the replay plays back to the same end.
TEST(ReplayProgramTest, AGameWhoseWindowIsClosedIsAQuitAndItsReplaySaysSo) {
    TempFolder folder;
    const auto pages = engine::FileUtils::getInstance()->readFile(EKIMAE_FIXTURE_DIR "/scripts/tutorial_pages.txt", 4096);
    ASSERT_TRUE(pages.has_value());
    const std::string script = folder.write("close.txt", *pages + "400 drag 226 170 300 170 8\n700 close\n");
    const std::string replay = folder.path() + "/closed.replay";
    const ProgramOutcome played = runProgram("--headless --seed 4 --fixed-dt 0.0166667 --data-dir '" + folder.path() +
                                             "' --script '" + script + "' play --stage 1 --replay-file '" + replay + "'");
    EXPECT_EQ(played.status, 0);
    EXPECT_NE(played.out.find(" end=quit\n"), std::string::npos) << played.out;
    const auto recorded = engine::FileUtils::getInstance()->readFile(replay, 1 << 20);
    ASSERT_TRUE(recorded.has_value());
    EXPECT_NE(recorded->find("\n700 close\nframes 700\nresult " + played.out), std::string::npos) << *recorded;
    const ProgramOutcome again = runProgram("--headless replay '" + replay + "'");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, played.out);
}

TEST(ReplayProgramTest, EveryGameWritesAReplayAndTheNewestHundredAreKept) {
    TempFolder folder;
    const std::string replays = folder.path() + "/replays";
    std::filesystem::create_directories(replays);
    for (int i = 0; i < 100; ++i)
        folder.write("replays/2000" + std::to_string(1000 + i) + "-old.replay", "x");
    ASSERT_EQ(runProgram("--headless --seed 2 --fixed-dt 0.0166667 --data-dir '" + folder.path() +
                         "' --frames 30 play --stage 1")
                  .status,
              0);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(replays)) {
        ++count;
        EXPECT_NE(entry.path().filename().string(), "20001000-old.replay");  // the oldest went
    }
    EXPECT_EQ(count, 100);
}

TEST(ReplayProgramTest, ABatchPrintsTheGamesEachPlaysAloneWithOneJobOrFour) {
    const std::string batch = "sim --stage 1 --seeds 1-4 --policy greedy --minutes 1";
    const ProgramOutcome one = runProgram(batch + " --jobs 1");
    const ProgramOutcome four = runProgram(batch + " --jobs 4");
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, four.out);
    // A batch's game runs in a fork of the batch: it plays as the program started for it alone does.
    TempFolder folder;
    const ProgramOutcome alone = runProgram("--headless --seed 3 --fixed-dt 0.0166667 --frames 3600 --data-dir '" +
                                            folder.path() + "' play --stage 1 --policy greedy --json --no-replay");
    EXPECT_EQ(alone.status, 0);
    ASSERT_NE(alone.out.find("\"seed\":3,"), std::string::npos) << alone.out;
    EXPECT_NE(one.out.find(alone.out), std::string::npos) << alone.out << one.out;
    EXPECT_NE(one.out.find("{\"stage\":1,\"seed\":4,\"policy\":\"greedy\",\"score\":"), std::string::npos)
        << one.out;
    EXPECT_NE(one.out.find("{\"summary\":{\"stage\":1,\"policy\":\"greedy\",\"games\":4,"),
              std::string::npos);
    EXPECT_EQ(runProgram("sim --stage 31").status, 2);
    EXPECT_EQ(runProgram("sim --stage 1 --seeds 5-1").status, 2);
}

// Seeds are unsigned 32-bit everywhere: the largest one plays as itself, and a range past it or
// too long to run is refused before any game starts.
TEST(ReplayProgramTest, SimSeedsRunToTheLargest32BitOneAndLongerRangesAreRefused) {
    const ProgramOutcome last = runProgram("sim --stage 1 --seeds 4294967295-4294967295 --minutes 1 --jobs 1");
    EXPECT_EQ(last.status, 0) << last.out;
    EXPECT_NE(last.out.find("{\"stage\":1,\"seed\":4294967295,\"policy\":\"greedy\",\"score\":"),
              std::string::npos)
        << last.out;
    EXPECT_NE(last.out.find("\"games\":1,"), std::string::npos) << last.out;
    for (const char* range : {"0-2147483647", "0-4294967295", "2147483647-4294967296", "4294967296-4294967297",
                              "-1-3", "1-100001"}) {
        SCOPED_TRACE(range);
        const ProgramOutcome refused = runProgram(std::string("sim --stage 1 --minutes 1 --seeds ") + range);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.out, "");
    }
    EXPECT_EQ(runProgram("sim --stage 1 --seeds 100-100099 --minutes 1 --jobs 0").status, 2) << "a bad --jobs";
}

}  // namespace
