// ekimae play as a user runs it headless: the result line, its exit codes, and input scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

TEST(PlayProgramTest, AHeadlessGameEndsWithOneResultLineThatItsSeedRepeats) {
    TempFolder saves;
    const std::string common = "--headless --seed 7 --fixed-dt 0.0166667 --data-dir '" + saves.path() + "' ";
    const ProgramOutcome first = runProgram(common + "--frames 300 play --stage 1");
    EXPECT_EQ(first.status, 0);
    // The first game of a fresh data folder: its tutorial pages are passed over, play begins after
    // the start caption.
    EXPECT_EQ(first.out, "stage=1 seed=7 score=0 trains=0 seconds=3.0 end=frames\n");
    const ProgramOutcome again = runProgram(common + "--frames 300 play --stage 1");
    EXPECT_EQ(again.out, first.out);
}

// Without a script nobody can answer a first game's pages: they are passed over (not saved as
// seen) and the run ends at its result, well before the frames run out.
TEST(PlayProgramTest, AHeadlessFirstGameWithoutAScriptSkipsItsPagesAndEndsAtItsResult) {
    TempFolder saves;
    const ProgramOutcome run = runProgram("--headless --seed 3 --fixed-dt 0.0166667 --frames 36000 --data-dir '" +
                                              saves.path() + "' play --stage 1 --json",
                                          true);
    EXPECT_EQ(run.status, 0);
    const std::string skipped = "play: headless without --script: the tutorial pages are skipped\n";
    const size_t at = run.out.find(skipped);
    EXPECT_NE(at, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(skipped, at + 1), std::string::npos) << "one line";
    EXPECT_NE(run.out.find("\"end\":\"overflow\""), std::string::npos) << run.out;
    const auto store = engine::FileUtils::getInstance()->readFile(saves.path() + "/store.txt", 1 << 16);
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(store->find("game_init0=1"), std::string::npos) << *store;
}

TEST(PlayProgramTest, AQuitEndsTheRunOnceTheResultIsOpen) {
    TempFolder saves;
    const std::string script = saves.write("quit.txt", "60 tap 600 1016\n100 tap 250 505\n");
    const ProgramOutcome quit = runProgram("--headless --seed 3 --fixed-dt 0.0166667 --data-dir '" +
                                           saves.path() + "' --script '" + script +
                                           "' --frames 2000 play --stage 11");
    EXPECT_EQ(quit.status, 0);
    // Quit during the start caption: no time of play, and no picture of an end.
    EXPECT_EQ(quit.out, "stage=11 seed=3 score=0 trains=0 seconds=0.0 end=quit\n");
    EXPECT_FALSE(std::filesystem::exists(saves.path() + "/shots"));
}

TEST(PlayProgramTest, ABadStageOrScriptIsAnErrorOfTheCommand) {
    TempFolder folder;
    EXPECT_EQ(runProgram("--headless play --stage 31").status, 2);
    EXPECT_EQ(runProgram("--headless play --stage one").status, 2);
    EXPECT_EQ(runProgram("--headless play").status, 2);
    EXPECT_EQ(runProgram("--headless play --daily --stage 1").status, 2);
    EXPECT_EQ(runProgram("--headless play --stage 1 --daily").status, 2);
    EXPECT_EQ(runProgram("--headless play --stage 1 --stage 11").status, 2);
    EXPECT_EQ(runProgram("--headless play --stage 1 --policy idle --policy greedy").status, 2);
    EXPECT_EQ(runProgram("sim --stage 1 --seeds 1-2 --seeds 3-4").status, 2);
    const std::string bad = folder.write("bad.txt", "10 tap 1 2\n20 swipe\n");
    EXPECT_EQ(runProgram("--headless --script '" + bad + "' play --stage 1").status, 2);
    EXPECT_EQ(runProgram("--headless --script '" + folder.path() + "/none.txt' play --stage 1").status, 2);
    EXPECT_EQ(runProgram("--headless --frames 2 play --stage 5").status, 1);  // known, but its maps are not there
}

}  // namespace
