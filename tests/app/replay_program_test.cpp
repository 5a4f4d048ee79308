// Replays and batches as a user runs them: a recorded game plays back to its result line, a bad
// replay is refused with exit 2, and a batch prints the same games whatever its number of jobs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

TEST(ReplayProgramTest, ARecordedGameReplaysToItsResultLine) {
    TempFolder folder;
    const ProgramOutcome played =
        runProgram("sim --stage 11 --seeds 9-9 --policy greedy --save-replays '" + folder.path() + "'");
    ASSERT_EQ(played.status, 0);
    const std::string replay = folder.path() + "/stage11-seed9-greedy.replay";
    ASSERT_TRUE(std::filesystem::exists(replay));
    const ProgramOutcome again = runProgram("--headless replay '" + replay + "'");
    EXPECT_EQ(again.status, 0);  // 1 when the result line differs from the recorded one
    const size_t score = played.out.find("\"score\":");
    ASSERT_NE(score, std::string::npos);
    const std::string points = played.out.substr(score + 8, played.out.find(',', score) - score - 8);
    EXPECT_NE(again.out.find("stage=11 seed=9 score=" + points + " "), std::string::npos) << again.out;
    EXPECT_NE(again.out.find(" end=overflow"), std::string::npos) << again.out;

    folder.write("torn.replay", "ekimae-replay 1\nversion 0.1.0\nstage 11\n");
    EXPECT_EQ(runProgram("--headless replay '" + folder.path() + "/torn.replay'").status, 2);
    EXPECT_EQ(runProgram("--headless replay '" + folder.path() + "/none.replay'").status, 2);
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

TEST(ReplayProgramTest, ABatchPrintsTheSameGamesWithOneJobOrFour) {
    const std::string batch = "sim --stage 1 --seeds 1-4 --policy greedy --minutes 1";
    const ProgramOutcome one = runProgram(batch + " --jobs 1");
    const ProgramOutcome four = runProgram(batch + " --jobs 4");
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, four.out);
    EXPECT_NE(one.out.find("{\"stage\":1,\"seed\":4,\"policy\":\"greedy\",\"score\":"), std::string::npos)
        << one.out;
    EXPECT_NE(one.out.find("{\"summary\":{\"stage\":1,\"policy\":\"greedy\",\"games\":4,"),
              std::string::npos);
    EXPECT_EQ(runProgram("sim --stage 31").status, 2);
    EXPECT_EQ(runProgram("sim --stage 1 --seeds 5-1").status, 2);
}

}  // namespace
